#pragma once
// What follows from a user's answers (body segment statuses, prescriptions, the movement health
// score), the relief flow graph and workout planning. Pure functions over the content.
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/store.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace zafi::backend {

struct SegmentResult {
    const BodySegment* segment = nullptr;
    std::string status;
    int severity = 0;
    std::vector<const Exercise*> exercises; // prescribed, in rule order, without repeats
};

// The body segments the answers touch, most severe first, then in content order. Each answer side
// (a plain value, or the left and the right value) is matched against the first fitting rule of
// its assessment; a segment takes the most severe status of its findings.
std::vector<SegmentResult> evaluateSegments(const Content& content, const std::vector<StoredValue>& values);

// The mean of the scores of the answered assessments (each the mean of its sides), rounded and
// kept within 0..100; none when no answer carries a score.
std::optional<std::int64_t> movementHealthScore(const Content& content, const std::vector<StoredValue>& values);

struct ReliefError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// The node after currentNode (0: the flow's start) given the answers so far; nullptr when the flow
// ends. Edges are tried in order; an edge without a condition always fits. Throws ReliefError for a
// node that is not part of the flow.
const ReliefNode* nextReliefNode(const ReliefFlow& flow, std::int64_t currentNode,
                                 const std::map<std::string, std::string>& answers);

struct PlannedBlock {
    std::string name, description;
    std::int64_t repetitions = 1;
    std::vector<TemplateSlot> slots;
};

struct WorkoutPlan {
    std::optional<std::int64_t> templateId;
    std::string name, description, modality, areaOfBody;
    std::int64_t duration = 0;
    std::vector<PlannedBlock> blocks;
    std::vector<std::string> equipmentLabels;
};

struct BuilderRequest {
    std::optional<std::int64_t> duration;
    std::optional<std::string> areaOfBody, modality;
    std::vector<std::int64_t> equipment;
};

// Equipment ids a template needs (from its exercises), in content order.
std::vector<std::int64_t> templateEquipment(const Content& content, const WorkoutTemplate& t);
// Number of different exercises in a template.
std::int64_t templateExerciseCount(const WorkoutTemplate& t);

WorkoutPlan planFromTemplate(const Content& content, const WorkoutTemplate& t);

// A session of a warm-up, a main block repeated to fill the duration and a cool-down, from the
// exercises that fit the area and modality and need only the available equipment. Exercises
// prescribed for the user's flagged segments come first. Returns the reason when nothing fits.
std::variant<WorkoutPlan, std::string> planFromAttributes(const Content& content, const BuilderRequest& request,
                                                          const std::vector<SegmentResult>& userSegments);

} // namespace zafi::backend
