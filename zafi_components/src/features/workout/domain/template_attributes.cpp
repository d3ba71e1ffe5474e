/*
 * Maps the session builder's three answer lists to JSON; the keys start with a capital, unlike
 * those of the neighbouring records, and must keep this exact spelling.
 */
#include "zafi_components/src/features/workout/domain/template_attributes.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = TemplateAttributes;
constexpr auto kSchema =
    record("TemplateAttributes", required("modality", &R::modality, "Modality"), required("duration", &R::duration, "Duration"),
           required("areaOfBody", &R::areaOfBody, "Area_of_body"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(TemplateAttributes, kSchema)
} // namespace zafi
