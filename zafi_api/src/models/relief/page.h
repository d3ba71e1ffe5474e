#pragma once
#include "zafi_api/src/json/json_record.h"

namespace zafi {

// What a relief flow page shows. JSON texts: "Assessment", "Prescription", "Infographic" (exact).
enum class PageType { assessment, prescription, infographic };

// One page of a relief flow.
struct Page {
    PageType type = PageType::assessment; // "type", required
    qint64 id = 0; // "id", required: the assessment, prescribed exercise or infographic to show

    ZAFI_JSON_RECORD(Page)
};

} // namespace zafi
