#pragma once
// The exercise view's timed exercise: the engine in its workout form (a count-down of the
// exercise's duration plus one second, playback once the video and the spoken items are ready,
// the audio stopped before a due cue, and stopped before going back). The leave dialog pauses
// it and "Stay and Finish" resumes it.
//
//   SessionExerciseModel { videoUrl: ...; videoFile: lookup.file; length: session.exerciseLength
//                          canGoBack: session.canGoBack; videoOutput: surface.output
//                          onEnded: session.exerciseEnded(); onBack: session.previousExercise() }
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise_model.h"

#include <QQmlEngine>

namespace zafi {

class SessionExerciseModel : public zafi::TimedExerciseModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit SessionExerciseModel(QObject* parent = nullptr) : TimedExerciseModel(parent) { }

    // Count-down, video and audio stop; resume() starts them again where they were.
    Q_INVOKABLE void pause();
    Q_INVOKABLE void resume();

protected:
    TimedExerciseSetup setup() const override { return TimedExerciseSetup::workout(); }
};

} // namespace zafi
