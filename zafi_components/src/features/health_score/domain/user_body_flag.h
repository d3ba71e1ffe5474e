#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// One flagged body segment of the user with its traffic-light status.
struct UserBodyFlag {
    qint64 bodySegmentId = 0; // "body_segment_id", required
    QString status; // "status", "GREEN", "YELLOW", "RED" or any other text, required
    QString label; // "label", the segment's display name, required

    ZAFI_JSON_RECORD(UserBodyFlag)
};

} // namespace zafi
