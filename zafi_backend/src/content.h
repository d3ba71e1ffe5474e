#pragma once
// The demo content the backend serves: read from fixture documents, checked for consistency
// (every id that one item names must exist), then shared read-only by all request threads.
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace zafi::backend {
namespace json = boost::json;

// Media are named by a path below the media folder ("exercises/squat.mp4"); URLs are made from it
// when an answer is written, so the same content works behind any address.
struct AvailableValue {
    std::int64_t id = 0;
    std::string value, description, image;
};

struct Assessment {
    std::int64_t id = 0;
    std::string label, type, thumbnail, video, description, question, directions;
    std::optional<std::int64_t> seriesId, categoryId, primaryAssessmentId;
    std::int64_t subAssessmentOrder = 0;
    std::vector<std::string> cues;
    std::vector<AvailableValue> values;
    bool bilateral = false;
};

struct AssessmentSerie {
    std::int64_t id = 0, order = 0;
    std::string name, description, thumbnail;
};

struct AssessmentCategory {
    std::int64_t id = 0, order = 0;
    std::string name;
    std::vector<std::int64_t> seriesIds;
};

struct BodySegment {
    std::int64_t id = 0;
    std::string label;
};

struct Equipment {
    std::int64_t id = 0;
    std::string label;
};

struct ExerciseCue {
    std::int64_t id = 0;
    std::string label;
};

struct Exercise {
    std::int64_t id = 0, recommendedDuration = 0;
    std::string name, video, image, audioName, audioCue, createdAt, updatedAt;
    bool bilateral = false;
    std::vector<std::int64_t> equipment;
    std::vector<std::string> areas, modalities, tags;
    std::vector<ExerciseCue> cues;
};

struct TemplateSlot {
    std::int64_t exerciseId = 0, duration = 0, rest = 0, reps = 0, sets = 1;
    bool amrap = false, timed = true;
    std::string exerciseType;
};

struct TemplateBlock {
    std::string name, description;
    std::int64_t repetitions = 1;
    std::vector<TemplateSlot> slots;
};

struct WorkoutTemplate {
    std::int64_t id = 0, duration = 0;
    std::string name, modality, areaOfBody, description, image;
    std::vector<std::string> tags;
    std::vector<TemplateBlock> blocks;
};

struct Modality {
    std::string name, description;
    std::int64_t workSeconds = 40, restSeconds = 10;
};

struct BuilderPart {
    std::string tag;
    std::int64_t seconds = 30, count = 0;
};

struct Builder {
    std::vector<std::int64_t> durations;
    std::vector<std::string> areas;
    std::string anyArea;
    std::int64_t defaultDuration = 20, mainMin = 2, mainMax = 4;
    std::vector<Modality> modalities;
    BuilderPart warmUp, coolDown;
};

// Matches one answer text: either one of the listed values, or a whole number within [min, max].
struct AnswerMatch {
    std::vector<std::string> values;
    std::optional<std::int64_t> min, max;
    [[nodiscard]] bool matches(const std::string& answer) const;
};

struct Finding {
    std::int64_t bodySegmentId = 0;
    std::string status;
    std::vector<std::int64_t> exercises;
};

struct Rule {
    std::int64_t assessmentId = 0;
    AnswerMatch when;
    std::optional<std::int64_t> score;
    std::vector<Finding> findings;
};

struct ReliefEdge {
    std::optional<std::int64_t> assessmentId; // no condition when absent
    AnswerMatch when;
    std::optional<std::int64_t> to; // the flow ends when absent
};

struct ReliefNode {
    std::int64_t id = 0, pageId = 0;
    std::string pageType; // "Assessment", "Prescription" or "Infographic"
    std::vector<ReliefEdge> next;
};

struct ReliefFlow {
    std::int64_t id = 0, startNode = 0;
    std::string name;
    std::vector<ReliefNode> nodes;
    [[nodiscard]] const ReliefNode* node(std::int64_t id) const;
};

struct Infographic {
    std::int64_t id = 0;
    std::string title;
};

// One fixture item as stored: its kind (the member of the fixture file it came from), its place
// in that list and its JSON text.
struct ContentItem {
    std::string kind;
    std::int64_t position = 0;
    std::string doc;
};

struct Content {
    std::int64_t partnerId = 0;
    std::vector<Assessment> assessments;
    std::vector<AssessmentSerie> series;
    std::vector<AssessmentCategory> categories;
    std::vector<BodySegment> bodySegments;
    std::vector<Equipment> equipment;
    std::vector<Exercise> exercises;
    std::vector<WorkoutTemplate> templates;
    Builder builder;
    std::vector<std::string> statusSeverity; // least severe first
    std::vector<Rule> rules;
    std::vector<Infographic> infographics;
    std::vector<ReliefFlow> reliefFlows;
    std::optional<json::object> theme; // served only when set

    [[nodiscard]] const Assessment* assessment(std::int64_t id) const;
    [[nodiscard]] const Exercise* exercise(std::int64_t id) const;
    [[nodiscard]] const Equipment* equipmentItem(std::int64_t id) const;
    [[nodiscard]] const BodySegment* bodySegment(std::int64_t id) const;
    [[nodiscard]] const WorkoutTemplate* workoutTemplate(std::int64_t id) const;
    [[nodiscard]] const ReliefFlow* reliefFlow(std::int64_t id) const;
    [[nodiscard]] int severity(const std::string& status) const; // -1 when unknown

    // Every media path the content names, with the text a generated placeholder should show or say.
    struct MediaEntry {
        std::string path, text;
    };
    [[nodiscard]] std::vector<MediaEntry> mediaManifest() const;
};

// Reads the fixture files (*.json) of a folder into items; each file is an object whose members
// are kinds. Throws std::runtime_error naming the file on malformed JSON or a duplicated kind.
std::vector<ContentItem> readFixtureFolder(const std::filesystem::path& folder);

// Builds and checks the content. Throws ShapeError (from fields.h) naming the item at fault.
Content buildContent(const std::vector<ContentItem>& items);

// Checks a theme object as the module reads it ("colors" and "text_styles"); throws ShapeError.
void checkTheme(const json::object& theme);

// A media path is relative, made of [A-Za-z0-9._-] segments, and never climbs with "..".
bool isSafeMediaPath(const std::string& path);

} // namespace zafi::backend
