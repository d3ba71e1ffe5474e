#pragma once
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/relief/page.h"

#include <optional>

namespace zafi {

// The answer to a next-page request of a relief flow. No node means the flow has ended.
struct ReliefResponse {
    std::optional<qint64> nodeId; // "node_id", nullable
    std::optional<Page> page; // "page", nullable

    ZAFI_JSON_RECORD(ReliefResponse)
};

} // namespace zafi
