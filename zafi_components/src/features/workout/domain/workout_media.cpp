/*
 * Gathers URLs in nested loops over blocks and exercises, checking each against the list so far. A
 * block is visited once whatever its numberOfRepetitions, even when that is 0.
 */
#include "zafi_components/src/features/workout/domain/workout_media.h"

namespace zafi {

QStringList workoutMediaUrls(const Workout& workout)
{
    QStringList urls;
    for (const WorkoutBlock& block : workout.workoutTemplateBody.workoutBlocks)
        for (const WorkoutExercise& exercise : block.workoutExercises) {
            const ExerciseData& e = exercise.exerciseData;
            for (const QString& url : {e.exerciseVideoUrl, e.exerciseImageUrl, e.exerciseAudioNameUrl, e.exerciseAudioCueUrl})
                if (!url.isEmpty() && !urls.contains(url))
                    urls << url;
        }
    return urls;
}

} // namespace zafi
