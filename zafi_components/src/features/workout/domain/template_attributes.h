#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// The answer lists of the session builder. The backend capitalises these keys.
struct TemplateAttributes {
    QList<QString> modality; // "Modality", required
    QList<qint64> duration; // "Duration", minutes, required
    QList<QString> areaOfBody; // "Area_of_body", required

    ZAFI_JSON_RECORD(TemplateAttributes)
};

} // namespace zafi
