/*
 * Builds a TimedExercise from the fields set in QML and ties its life to the page's. attached()
 * creates, connects and starts the engine; leave() or the destructor disposes it.
 */
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise_model.h"

namespace zafi {

TimedExerciseModel::~TimedExerciseModel()
{
    leave();
}

void TimedExerciseModel::leave()
{
    // The engine is disposed but not deleted, so a view still bound to it can go on reading it
    // while the page leaves.
    if (_engine)
        _engine->dispose();
}

TimedExerciseSetup TimedExerciseModel::setup() const
{
    return _form == Workout ? TimedExerciseSetup::workout() : TimedExerciseSetup::prescription();
}

TimedExerciseContent TimedExerciseModel::content() const
{
    // A local file wins over the network address when both are set.
    return TimedExerciseContent{.video = _videoFile.isEmpty() ? QUrl(_videoUrl) : QUrl::fromLocalFile(_videoFile),
                                .nameAudio = QUrl(_nameAudioUrl),
                                .formTipsAudio = QUrl(_formTipsAudioUrl),
                                .lengthSeconds = _length,
                                .instructions = _instructions,
                                .title = _title,
                                .artist = _artist,
                                .art = QUrl(_artUrl)};
}

void TimedExerciseModel::attached()
{
    _engine = std::make_unique<TimedExercise>(setup(), content(), container(), &navigator());
    // Actions and player are in place before begin(), which may start playback.
    _engine->setEndAction([this] { endAction(); });
    if (hasBackAction())
        _engine->setBackAction([this] { backAction(); });
    setPlayer(_engine->videoPlayer());
    emit engineChanged();
    _engine->begin();
}

} // namespace zafi
