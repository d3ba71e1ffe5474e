#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// A series of assessments taken in one flow.
struct AssessmentSerie {
    qint64 id = 0; // "id", required
    QString name; // "name", required
    qint64 order = 0; // "order", default 0
    QString description; // "description", required
    QString thumbnailUrl; // "thumbnail_url", required

    ZAFI_JSON_RECORD(AssessmentSerie)
};

} // namespace zafi
