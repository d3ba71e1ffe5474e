/*
 * Derives results from stored assessment answers and builds workout plans, using only the content
 * and values passed in. Answers are matched against the content's rules, which yield flagged body
 * segments with exercises and an overall score. The segment results can then be handed to
 * planFromAttributes(), which puts their exercises first in the main set. Relief flows are walked
 * one node per call, with the caller keeping the current position. Results hold pointers into the
 * content, so it must outlive them.
 */
#include "zafi_backend/src/logic.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace zafi::backend {
namespace {

// The answers present, in the order value, left, right; none to three of them. Each is judged
// separately by the rules.
std::vector<std::string> sides(const StoredValue& v)
{
    std::vector<std::string> out;
    if (v.value)
        out.push_back(*v.value);
    if (v.leftValue)
        out.push_back(*v.leftValue);
    if (v.rightValue)
        out.push_back(*v.rightValue);
    return out;
}

// The first matching rule in content order wins, so the order of overlapping rules matters. Null
// when none matches.
const Rule* ruleFor(const Content& content, std::int64_t assessmentId, const std::string& answer)
{
    for (const Rule& rule : content.rules)
        if (rule.assessmentId == assessmentId && rule.when.matches(answer))
            return &rule;
    return nullptr;
}

template <class T>
bool contains(const std::vector<T>& list, const T& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Walks the content rather than the ids, so labels come in content order and ids it doesn't know
// are dropped.
std::vector<std::string> equipmentLabels(const Content& content, const std::set<std::int64_t>& ids)
{
    std::vector<std::string> out;
    for (const Equipment& e : content.equipment)
        if (ids.count(e.id))
            out.push_back(e.label);
    return out;
}

} // namespace

std::vector<SegmentResult> evaluateSegments(const Content& content, const std::vector<StoredValue>& values)
{
    std::map<std::int64_t, SegmentResult> bySegment;
    for (const StoredValue& v : values) {
        for (const std::string& answer : sides(v)) {
            const Rule* rule = ruleFor(content, v.assessmentId, answer);
            if (!rule)
                continue;
            for (const Finding& f : rule->findings) {
                const int severity = content.severity(f.status);
                auto [it, fresh] = bySegment.try_emplace(f.bodySegmentId);
                SegmentResult& r = it->second;
                // The first finding for a segment is taken whatever its severity; later ones
                // replace it only when strictly worse, so on a tie the earlier status stays.
                if (fresh || severity > r.severity) {
                    r.segment = content.bodySegment(f.bodySegmentId);
                    r.status = f.status;
                    r.severity = severity;
                }
                // Exercises are gathered from all findings of the segment, including those whose
                // status lost above, each once. Ids the content doesn't know are skipped.
                for (std::int64_t id : f.exercises) {
                    const Exercise* e = content.exercise(id);
                    if (e && !contains(r.exercises, e))
                        r.exercises.push_back(e);
                }
            }
        }
    }
    std::vector<SegmentResult> out;
    // The map is ordered by id; this pass restores content order, which the stable sort then keeps
    // among segments of equal severity.
    for (const BodySegment& segment : content.bodySegments) {
        const auto it = bySegment.find(segment.id);
        if (it != bySegment.end())
            out.push_back(it->second);
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const SegmentResult& a, const SegmentResult& b) { return a.severity > b.severity; });
    return out;
}

// Averages the sides of each stored value first, then the values, so a left/right pair weighs as
// much as a single answer. Left 60 and right 80 give 70; with another value at 100 the score is
// (70 + 100) / 2 = 85. Answers without a scored rule are left out, not counted as zero; if none is
// scored there is no result.
std::optional<std::int64_t> movementHealthScore(const Content& content, const std::vector<StoredValue>& values)
{
    double total = 0;
    int counted = 0;
    for (const StoredValue& v : values) {
        double sum = 0;
        int n = 0;
        for (const std::string& answer : sides(v)) {
            if (const Rule* rule = ruleFor(content, v.assessmentId, answer); rule && rule->score) {
                sum += double(*rule->score);
                ++n;
            }
        }
        if (n > 0) {
            total += sum / n;
            ++counted;
        }
    }
    if (counted == 0)
        return std::nullopt;
    return std::clamp<std::int64_t>(std::llround(total / counted), 0, 100);
}

const ReliefNode* nextReliefNode(const ReliefFlow& flow, std::int64_t currentNode,
                                 const std::map<std::string, std::string>& answers)
{
    // Zero stands for "not started yet" and leads to the flow's start node.
    if (currentNode == 0)
        return flow.node(flow.startNode);
    const ReliefNode* node = flow.node(currentNode);
    if (!node)
        throw ReliefError("node " + std::to_string(currentNode) + " is not part of relief flow " + std::to_string(flow.id));
    // Edges are tried in order and the first that applies is taken, so an edge without an
    // assessment hides those after it. A missing answer counts as no match. An edge without a
    // target ends the flow with null, just as when no edge applies.
    for (const ReliefEdge& edge : node->next) {
        if (edge.assessmentId) {
            const auto it = answers.find(std::to_string(*edge.assessmentId));
            if (it == answers.end() || !edge.when.matches(it->second))
                continue;
        }
        return edge.to ? flow.node(*edge.to) : nullptr;
    }
    return nullptr;
}

// The set removes duplicates across slots; the second pass puts the ids in content order.
std::vector<std::int64_t> templateEquipment(const Content& content, const WorkoutTemplate& t)
{
    std::set<std::int64_t> ids;
    for (const TemplateBlock& b : t.blocks)
        for (const TemplateSlot& s : b.slots)
            if (const Exercise* e = content.exercise(s.exerciseId))
                ids.insert(e->equipment.begin(), e->equipment.end());
    std::vector<std::int64_t> out;
    for (const Equipment& e : content.equipment)
        if (ids.count(e.id))
            out.push_back(e.id);
    return out;
}

std::int64_t templateExerciseCount(const WorkoutTemplate& t)
{
    // Counts distinct exercises: one used in three slots counts once.
    std::set<std::int64_t> ids;
    for (const TemplateBlock& b : t.blocks)
        for (const TemplateSlot& s : b.slots)
            ids.insert(s.exerciseId);
    return std::int64_t(ids.size());
}

WorkoutPlan planFromTemplate(const Content& content, const WorkoutTemplate& t)
{
    WorkoutPlan plan;
    plan.templateId = t.id;
    plan.name = t.name;
    plan.description = t.description;
    plan.modality = t.modality;
    plan.areaOfBody = t.areaOfBody;
    plan.duration = t.duration;
    for (const TemplateBlock& b : t.blocks)
        plan.blocks.push_back({b.name, b.description, b.repetitions, b.slots});
    const std::vector<std::int64_t> needed = templateEquipment(content, t);
    plan.equipmentLabels = equipmentLabels(content, {needed.begin(), needed.end()});
    return plan;
}

// Returns a plan, or a message for the user when the request can't be met. The checks run in order
// and the first failure is reported.
std::variant<WorkoutPlan, std::string> planFromAttributes(const Content& content, const BuilderRequest& request,
                                                          const std::vector<SegmentResult>& userSegments)
{
    const Builder& b = content.builder;
    // The first modality is the default, so the builder needs at least one.
    const Modality* modality = &b.modalities.front();
    if (request.modality) {
        const auto it = std::find_if(b.modalities.begin(), b.modalities.end(),
                                     [&](const Modality& m) { return m.name == *request.modality; });
        if (it == b.modalities.end())
            return "Unknown modality \"" + *request.modality + "\"";
        modality = &*it;
    }
    // The fallback is evaluated even when the request names an area. The chosen area, the "any"
    // one included, must be listed in areas to pass the check below.
    const std::string area = request.areaOfBody.value_or(b.anyArea.empty() ? b.areas.front() : b.anyArea);
    if (!contains(b.areas, area))
        return "Unknown area of body \"" + area + "\"";
    const std::int64_t duration = request.duration.value_or(b.defaultDuration);
    if (duration < 1 || duration > 240)
        return "Duration must be between 1 and 240 minutes";
    const std::set<std::int64_t> available(request.equipment.begin(), request.equipment.end());
    for (std::int64_t id : available)
        if (!content.equipmentItem(id))
            return "Unknown equipment id " + std::to_string(id);

    const auto usable = [&available](const Exercise& e) {
        // An exercise that needs no equipment is usable with any selection.
        return std::all_of(e.equipment.begin(), e.equipment.end(), [&](std::int64_t q) { return available.count(q); });
    };
    // An empty tag matches nothing, so a builder part without a tag gets no exercises and excludes
    // none from the main set.
    const auto tagged = [](const Exercise& e, const std::string& tag) { return !tag.empty() && contains(e.tags, tag); };

    std::vector<const Exercise*> candidates;
    for (const Exercise& e : content.exercises) {
        if (!usable(e) || !contains(e.modalities, modality->name) || tagged(e, b.warmUp.tag) || tagged(e, b.coolDown.tag))
            continue;
        if (area != b.anyArea && !contains(e.areas, area))
            continue;
        candidates.push_back(&e);
    }
    if (std::int64_t(candidates.size()) < b.mainMin)
        return "No workout fits " + std::to_string(duration) + " min, " + area + ", " + modality->name +
               " with the equipment selected";

    // Exercises prescribed for the user's flagged segments lead, then the rest in content order.
    std::vector<const Exercise*> main;
    // evaluateSegments() sorts by severity, so exercises for the worst segments come first. The
    // lookup compares addresses: the results must come from this same content object.
    for (const SegmentResult& s : userSegments) {
        if (s.severity == 0)
            continue;
        for (const Exercise* e : s.exercises)
            if (contains(candidates, e) && !contains(main, e))
                main.push_back(e);
    }
    for (const Exercise* e : candidates)
        if (!contains(main, e))
            main.push_back(e);
    // Cuts from the end, so the prescribed exercises at the front are the last to go.
    if (std::int64_t(main.size()) > b.mainMax)
        main.resize(std::size_t(b.mainMax));

    // Warm-up and cool-down exercises for the chosen area come first, then any others.
    const auto part = [&](const BuilderPart& p) {
        std::vector<const Exercise*> out;
        // Two passes over the content: the first takes only exercises for the area, the second
        // fills the remaining places up to the count with the others.
        for (const bool forArea : {true, false})
            for (const Exercise& e : content.exercises)
                if (std::int64_t(out.size()) < p.count && usable(e) && tagged(e, p.tag) && !contains(out, &e) &&
                    (!forArea || contains(e.areas, area)))
                    out.push_back(&e);
        return out;
    };
    const std::vector<const Exercise*> warm = part(b.warmUp);
    const std::vector<const Exercise*> cool = part(b.coolDown);

    WorkoutPlan plan;
    plan.name = std::to_string(duration) + " min " + area + " " + modality->name;
    plan.description = modality->description;
    plan.modality = modality->name;
    plan.areaOfBody = area;
    plan.duration = duration;
    std::set<std::int64_t> used;
    // Also records the equipment of each listed exercise in used, so every slots() call must come
    // before the labels are built.
    const auto slots = [&used](const std::vector<const Exercise*>& list, std::int64_t work, std::int64_t rest) {
        std::vector<TemplateSlot> out;
        for (const Exercise* e : list) {
            TemplateSlot s;
            s.exerciseId = e->id;
            s.duration = work;
            s.rest = rest;
            s.exerciseType = "timed";
            out.push_back(s);
            used.insert(e->equipment.begin(), e->equipment.end());
        }
        return out;
    };
    const std::int64_t round = std::int64_t(main.size()) * (modality->workSeconds + modality->restSeconds);
    const std::int64_t fixed = std::int64_t(warm.size()) * b.warmUp.seconds + std::int64_t(cool.size()) * b.coolDown.seconds;
    // Rounds fill the time left after warm-up and cool-down. For 30 minutes with 300 s of those
    // and five exercises of 40 s work and 20 s rest: (1800 - 300) / 300 = 5. The result is rounded
    // to the nearest whole round and is at least one, so the real length may differ from the
    // duration asked for.
    const std::int64_t rounds = std::max<std::int64_t>(1, std::llround(double(duration * 60 - fixed) / double(round)));
    if (!warm.empty())
        plan.blocks.push_back({"Warm Up", "Ease into the session.", 1, slots(warm, b.warmUp.seconds, 0)});
    plan.blocks.push_back({"Main Set", "Rounds: " + std::to_string(rounds) + ".", rounds,
                           slots(main, modality->workSeconds, modality->restSeconds)});
    if (!cool.empty())
        plan.blocks.push_back({"Cool Down", "Slow your breathing down.", 1, slots(cool, b.coolDown.seconds, 0)});
    plan.equipmentLabels = equipmentLabels(content, used);
    return plan;
}

} // namespace zafi::backend
