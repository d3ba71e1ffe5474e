/*
 * Defines the JSON, comparison, hash and debug operations of Assessment from one field table.
 * Reading follows the table and throws at the first bad field, so a single wrong entry among the
 * nested answer values rejects the whole assessment.
 */
#include "zafi_api/src/models/assessments/assessment.h"

#include "zafi_api/src/json/json_record_impl.h"

namespace zafi {
namespace {
using namespace json_record;
using R = Assessment;
// Matching is by exact text: "Discrete slider" is read, "Discrete Slider" fails. The template
// argument 4 must follow the number of entries.
constexpr EnumTexts<AssessmentType, 4> kAssessmentTypes{
    "AssessmentType",
    {{{AssessmentType::dropdown, "Drop-down", "dropdown"},
      {AssessmentType::videoSlider, "Video-Slider", "videoSlider"},
      {AssessmentType::multipleChoice, "Multiple Choice", "multipleChoice"},
      {AssessmentType::discreteSlider, "Discrete slider", "discreteSlider"}}}};
// hasUserData stays false after fromJson() and is left out of toJson(), yet it is compared and
// hashed, so a copy with the flag changed is not equal to its source.
constexpr auto kSchema = record(
    "Assessment", required("id", &R::id, "id"), required("partnerId", &R::partnerId, "partner_id"),
    required("label", &R::label, "label"), optional("assessmentThumbnail", &R::assessmentThumbnail, "assessment_thumbnail"),
    optional("assessmentVideo", &R::assessmentVideo, "assessment_video"),
    required("assessmentType", &R::assessmentType, "assessment_type", kAssessmentTypes),
    nullable("assessmentSeriesId", &R::assessmentSeriesId, "assessment_series_id"),
    nullable("assessmentCategoryId", &R::assessmentCategoryId, "assessment_category_id"), required("cues", &R::cues, "cues"),
    required("description", &R::description, "description"),
    required("availableAssessmentValues", &R::availableAssessmentValues, "available_assessment_values"),
    required("isBilateral", &R::isBilateral, "is_bilateral"), local("hasUserData", &R::hasUserData),
    optional("assessmentQuestion", &R::assessmentQuestion, "assessment_question"),
    optional("answeringDirections", &R::answeringDirections, "answering_directions"),
    optional("subAssessmentOrder", &R::subAssessmentOrder, "sub_assessment_order"),
    nullable("primaryAssessmentId", &R::primaryAssessmentId, "primary_assessment_id"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(Assessment, kSchema)
} // namespace zafi
