/*
 * Forwards pause and resume to the timed-exercise engine, and does nothing while there is none.
 */
#include "zafi_components/src/features/workout/presentation/session_exercise_model.h"

namespace zafi {

void SessionExerciseModel::pause()
{
    if (engine())
        engine()->stopTimerVideo();
}

void SessionExerciseModel::resume()
{
    if (engine())
        engine()->playTimerVideo(false);
}

} // namespace zafi
