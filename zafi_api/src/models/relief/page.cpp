/*
 * Maps Page to JSON, writing and reading its type as a text taken from an enum table.
 */
#include "zafi_api/src/models/relief/page.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = Page;
// The middle column is the exact JSON text. A new PageType needs a row here and a higher count
// than 3.
constexpr EnumTexts<PageType, 3> kPageTypes{"PageType",
                                            {{{PageType::assessment, "Assessment", "assessment"},
                                              {PageType::prescription, "Prescription", "prescription"},
                                              {PageType::infographic, "Infographic", "infographic"}}}};
constexpr auto kSchema = record("Page", required("type", &R::type, "type", kPageTypes), required("id", &R::id, "id"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(Page, kSchema)
} // namespace zafi
