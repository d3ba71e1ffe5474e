/*
 * Builds the JSON objects sent to the module from content records, computed results and stored
 * rows. The builders keep no state: each reads its arguments and returns a new object whose
 * members stand in the order written. Nested lists are filled first as local arrays and then moved
 * into the returned object. Small helpers fix how absent values, text lists and series look, so
 * that the larger builders agree, and media paths pass through MediaUrls on the way out.
 */
#include "zafi_backend/src/wire.h"

#include <boost/json.hpp>

namespace zafi::backend {
namespace {

// An absent value becomes JSON null, so the key stays in the object: an id of 7 is written as 7,
// an empty optional as null.
json::value nullable(const std::optional<std::int64_t>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}
// Only an absent text gives null; a text that is present but empty stays "".
json::value nullable(const std::optional<std::string>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

// Keeps the order and any duplicates; an empty list gives [] and not null.
json::array textArray(const std::vector<std::string>& texts)
{
    json::array out;
    for (const std::string& t : texts)
        out.emplace_back(t);
    return out;
}

// Shared by both lists of dimensionsJson, so a series has the same members in the flat list and
// inside a category.
json::object serieJson(const AssessmentSerie& s, const MediaUrls& m)
{
    return {{"id", s.id},
            {"name", s.name},
            {"order", s.order},
            {"description", s.description},
            {"thumbnail_url", m.url(s.thumbnail)}};
}

// The full form of an exercise, nested in a workout's blocks. Its media keys end in "_url", unlike
// those of prescribedExerciseJson, so the two builders can't stand in for each other.
json::object exerciseDataJson(const Content& c, const Exercise& e, const MediaUrls& m)
{
    json::array equipment;
    // Equipment ids are resolved to objects here; an id that the content doesn't know is left out,
    // so the array can be shorter than e.equipment.
    for (std::int64_t id : e.equipment)
        if (const Equipment* q = c.equipmentItem(id))
            equipment.emplace_back(equipmentJson(*q));
    json::array cues;
    // The times written for a cue are those of its exercise.
    for (const ExerciseCue& cue : e.cues)
        cues.emplace_back(json::object{{"id", cue.id},
                                       {"exercise_id", e.id},
                                       {"label", cue.label},
                                       {"created_at", e.createdAt},
                                       {"updated_at", e.updatedAt}});
    return {{"id", e.id},
            {"name", e.name},
            {"is_bilateral", e.bilateral},
            {"tags", textArray(e.tags)},
            {"recommended_duration", e.recommendedDuration},
            {"exercise_video_url", m.url(e.video)},
            {"exercise_image_url", m.url(e.image)},
            {"exercise_equipment", std::move(equipment)},
            {"exercise_cues", std::move(cues)},
            {"exercise_audio_cue_url", m.url(e.audioCue)},
            {"exercise_audio_name_url", m.url(e.audioName)}};
}

} // namespace

// The three optional ids go through nullable, so an assessment without a series, a category or a
// primary assessment still carries those keys, with null.
json::object assessmentJson(const Content& c, const Assessment& a, const MediaUrls& m)
{
    json::array values;
    // Each choice repeats the id of the assessment it belongs to.
    for (const AvailableValue& v : a.values)
        values.emplace_back(json::object{{"id", v.id},
                                         {"description", v.description},
                                         {"assessment_id", a.id},
                                         {"value", v.value},
                                         {"assessment_value_image", m.url(v.image)}});
    return {{"id", a.id},
            {"partner_id", c.partnerId},
            {"label", a.label},
            {"assessment_thumbnail", m.url(a.thumbnail)},
            {"assessment_video", m.url(a.video)},
            {"assessment_type", a.type},
            {"assessment_series_id", nullable(a.seriesId)},
            {"assessment_category_id", nullable(a.categoryId)},
            {"cues", textArray(a.cues)},
            {"description", a.description},
            {"available_assessment_values", std::move(values)},
            {"is_bilateral", a.bilateral},
            {"assessment_question", a.question},
            {"answering_directions", a.directions},
            {"sub_assessment_order", a.subAssessmentOrder},
            {"primary_assessment_id", nullable(a.primaryAssessmentId)}};
}

// Series appear twice: once in a flat list of all of them, and once under each category that names
// them. A series that no category names is in the flat list only.
json::object dimensionsJson(const Content& c, const MediaUrls& m)
{
    json::array series;
    for (const AssessmentSerie& s : c.series)
        series.emplace_back(serieJson(s, m));
    json::array categories;
    for (const AssessmentCategory& cat : c.categories) {
        json::array own;
        // The category's own id list sets the order: ids {3, 1} over series 1, 2, 3 give 3 and
        // then 1. An id without a matching series adds nothing.
        for (std::int64_t id : cat.seriesIds)
            for (const AssessmentSerie& s : c.series)
                if (s.id == id)
                    own.emplace_back(serieJson(s, m));
        categories.emplace_back(
            json::object{{"id", cat.id}, {"name", cat.name}, {"order", cat.order}, {"assessment_series", std::move(own)}});
    }
    return {{"assessment_series", std::move(series)}, {"assessment_categories", std::move(categories)}};
}

// The text user id comes from the caller because a stored row holds only the numeric one; both are
// written. Whichever of value, left_value and right_value the row lacks is null.
json::object userValueJson(const Content& c, const std::string& userId, const StoredValue& v)
{
    return {{"id", v.id},
            {"user_id", userId},
            {"zafi_user_id", v.zafiUserId},
            {"partner_id", c.partnerId},
            {"assessment_id", v.assessmentId},
            {"value", nullable(v.value)},
            {"left_value", nullable(v.leftValue)},
            {"right_value", nullable(v.rightValue)}};
}

json::object prescribedExerciseJson(const Exercise& e, const MediaUrls& m)
{
    json::array cues;
    for (const ExerciseCue& cue : e.cues)
        cues.emplace_back(json::object{{"id", cue.id}, {"exercise_id", e.id}, {"label", cue.label}});
    return {{"id", e.id},
            {"name", e.name},
            {"is_bilateral", e.bilateral},
            {"recommended_duration", e.recommendedDuration},
            {"exercise_video", m.url(e.video)},
            {"exercise_image", m.url(e.image)},
            {"exercise_audio_cue", m.url(e.audioCue)},
            {"exercise_audio_name", m.url(e.audioName)},
            {"exercise_cues", std::move(cues)}};
}

// The segment pointer and every exercise pointer must be set, as they are dereferenced unchecked.
json::object bodySegmentExercisesJson(const SegmentResult& s, const MediaUrls& m, bool excludeEquipment)
{
    json::array exercises;
    // With excludeEquipment, only exercises with an empty equipment list pass: of two exercises
    // needing {} and {4}, the first remains. If none passes, the segment is still returned with an
    // empty array.
    for (const Exercise* e : s.exercises)
        if (!excludeEquipment || e->equipment.empty())
            exercises.emplace_back(prescribedExerciseJson(*e, m));
    return {{"body_segment_id", s.segment->id},
            {"status", s.status},
            {"label", s.segment->label},
            {"prescribed_execises", std::move(exercises)}};
}

// The same segment members as bodySegmentExercisesJson, without the exercises; s.segment must be
// set here too.
json::object bodyFlagJson(const SegmentResult& s)
{
    return {{"body_segment_id", s.segment->id}, {"status", s.status}, {"label", s.segment->label}};
}

// A null node means there is no next step: both keys are kept, each with null, so page is either
// null or an object with type and id.
json::object reliefResponseJson(const ReliefNode* next)
{
    if (!next)
        return {{"node_id", nullptr}, {"page", nullptr}};
    return {{"node_id", next->id}, {"page", json::object{{"type", next->pageType}, {"id", next->pageId}}}};
}

json::object equipmentJson(const Equipment& e)
{
    return {{"id", e.id}, {"label", e.label}};
}

// Modalities are reduced to their names, while durations stay numbers.
json::object templateAttributesJson(const Builder& b)
{
    json::array modalities;
    for (const Modality& m : b.modalities)
        modalities.emplace_back(m.name);
    json::array durations;
    for (std::int64_t d : b.durations)
        durations.emplace_back(d);
    return {{"Modality", std::move(modalities)}, {"Duration", std::move(durations)}, {"Area_of_body", textArray(b.areas)}};
}

// Equipment is given as bare ids here, whereas workoutTemplateBodyJson gives labels. The ids and
// the exercise count are worked out from the template on each call.
json::object workoutTemplateJson(const Content& c, const WorkoutTemplate& t, const MediaUrls& m)
{
    json::array equipment;
    for (std::int64_t id : templateEquipment(c, t))
        equipment.emplace_back(id);
    return {{"id", t.id},
            {"name", t.name},
            {"num_exercises", templateExerciseCount(t)},
            {"link_to_image", m.url(t.image)},
            {"modality", t.modality},
            {"duration", t.duration},
            {"area_of_body", t.areaOfBody},
            {"equipment_needed", std::move(equipment)},
            {"tags", textArray(t.tags)},
            {"description", t.description}};
}

json::object workoutTemplateBodyJson(const Content& c, const WorkoutPlan& plan, const MediaUrls& m)
{
    json::array blocks;
    // Blocks and their slots keep the plan's order.
    for (const PlannedBlock& b : plan.blocks) {
        json::array exercises;
        for (const TemplateSlot& s : b.slots) {
            const Exercise* e = c.exercise(s.exerciseId);
            // A slot whose exercise isn't in the content is skipped: slots for 5, 99 and 6 with 99
            // unknown give 5 and 6. The block itself is still written, even if its list ends up
            // empty.
            if (!e)
                continue;
            // The slot's duration is separate from the recommended_duration inside exercise_data,
            // which belongs to the exercise.
            exercises.emplace_back(json::object{{"reps", s.reps},
                                                {"rest", s.rest},
                                                {"sets", s.sets},
                                                {"duration", s.duration},
                                                {"is_amrap", s.amrap},
                                                {"is_timed", s.timed},
                                                {"exercise_id", e->id},
                                                {"exercise_type", s.exerciseType},
                                                {"exercise_data", exerciseDataJson(c, *e, m)},
                                                {"block_name", b.name}});
        }
        // Repetitions are a count and aren't unrolled: a block done 3 times lists its exercises
        // once, with number_of_repetitions 3.
        blocks.emplace_back(json::object{{"exercises", std::move(exercises)},
                                         {"block_name", b.name},
                                         {"number_of_repetitions", b.repetitions},
                                         {"block_description", b.description}});
    }
    return {{"workout_name", plan.name},
            {"workout_blocks", std::move(blocks)},
            {"workout_duration", plan.duration},
            {"workout_modality", plan.modality},
            {"workout_description", plan.description},
            {"workout_area_of_body", plan.areaOfBody},
            {"required_equipment_labels", textArray(plan.equipmentLabels)}};
}

// The body is taken by value so that a caller can move a large object in, and it is then moved on
// into the result. Both times are the creation time.
json::object workoutJson(const Content& c, std::int64_t id, json::object body, const std::string& createdAt)
{
    return {{"id", id},
            {"workout_template_body", std::move(body)},
            {"partner_id", c.partnerId},
            {"created_at", createdAt},
            {"updated_at", createdAt}};
}

} // namespace zafi::backend
