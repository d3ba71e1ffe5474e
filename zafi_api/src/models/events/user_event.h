#pragma once
#include "zafi_api/src/json/json_record.h"

#include <optional>

namespace zafi {

// A usage event posted to the backend. The module sets only userId and name; equality and hash
// leave out `properties`.
struct UserEvent {
    QString userId; // "user_id", required
    QString name; // "name", the event name, required
    std::optional<QString> refType; // "ref_type", nullable
    std::optional<QString> refId; // "ref_id", nullable
    std::optional<json::object> properties; // "properties", any JSON object, nullable

    ZAFI_JSON_RECORD(UserEvent)
};

} // namespace zafi
