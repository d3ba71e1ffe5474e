#pragma once
// One prescribed exercise, fetched by id for the player.
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_state/src/container.h"

namespace zafi {

// getPrescribedExerciseProvider(id): the exercise, always fetched afresh (the list's copy is
// not used); fails with GetPrescribedExerciseFailure when the backend knows no such exercise.
// Discarded when no view watches it.
extern const state::Family<state::AsyncProvider<PrescribedExercise>, qint64> getPrescribedExerciseProvider;

} // namespace zafi
