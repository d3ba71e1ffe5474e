#pragma once
// The JSON the module reads, member by member in the module's key order and JSON types.
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/logic.h"
#include "zafi_backend/src/store.h"

#include <boost/json/object.hpp>

#include <string>

namespace zafi::backend {

// Media URLs of one answer: base ("http://host:port") + "/media/" + the content's media path.
class MediaUrls {
public:
    explicit MediaUrls(std::string base) : _base(std::move(base)) { }
    [[nodiscard]] std::string url(const std::string& path) const { return path.empty() ? "" : _base + "/media/" + path; }

private:
    std::string _base;
};

json::object assessmentJson(const Content& c, const Assessment& a, const MediaUrls& m);
json::object dimensionsJson(const Content& c, const MediaUrls& m);
json::object userValueJson(const Content& c, const std::string& userId, const StoredValue& v);
json::object prescribedExerciseJson(const Exercise& e, const MediaUrls& m);
json::object bodySegmentExercisesJson(const SegmentResult& s, const MediaUrls& m, bool excludeEquipment);
json::object bodyFlagJson(const SegmentResult& s);
json::object reliefResponseJson(const ReliefNode* next);
json::object equipmentJson(const Equipment& e);
json::object templateAttributesJson(const Builder& b);
json::object workoutTemplateJson(const Content& c, const WorkoutTemplate& t, const MediaUrls& m);
json::object workoutTemplateBodyJson(const Content& c, const WorkoutPlan& plan, const MediaUrls& m);
json::object workoutJson(const Content& c, std::int64_t id, json::object body, const std::string& createdAt);

} // namespace zafi::backend
