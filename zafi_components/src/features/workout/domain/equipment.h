#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// One piece of equipment known to the backend.
struct Equipment {
    qint64 id = 0; // "id", required
    QString label; // "label", required

    ZAFI_JSON_RECORD(Equipment)
};

} // namespace zafi
