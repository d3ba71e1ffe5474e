#pragma once
#include "zafi_api/src/json/json_record.h"

// A written coaching cue of a prescribed exercise. The workout feature has its own cue record of
// the same name with time stamps (zafi::ExerciseCue), so this one lives in zafi::api.
namespace zafi::api {

struct ExerciseCue {
    qint64 id = 0; // "id", required
    qint64 exerciseId = 0; // "exercise_id", required
    QString label; // "label", required

    ZAFI_JSON_RECORD(ExerciseCue)
};

} // namespace zafi::api
