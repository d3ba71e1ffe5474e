#include "zafi_components/src/features/prescription/presentation/prescription_content_model.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/prescription/application/prescription_navigation.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/utils/text_helpers.h"
#include "zafi_platform/src/time/count_down_timer.h"

#include <QPointer>

#include <limits>

namespace zafi {

namespace {
// Starts the exercise once its video is ready; a video that never gets ready starts nothing.
QCoro::Task<void> playWhenReady(QPointer<PrescriptionContentModel> model, std::shared_ptr<VideoPlayer> player)
{
    try {
        co_await player->initialize();
    } catch (const VideoPlayerError& e) {
        qCDebug(lcComponents) << "prescription video not playable, waiting for a play tap:" << e.what();
        co_return;
    }
    if (model && model->player() == player)
        model->playTimerVideo();
}

std::optional<int> positionOf(const QVariant& index)
{
    if (!index.isValid() || index.isNull())
        return std::nullopt;
    bool ok = false;
    const int position = index.toInt(&ok);
    return ok ? std::optional(position) : std::nullopt;
}

bool fitsRoute(qint64 id)
{
    return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
}
} // namespace

PrescriptionContentModel::PrescriptionContentModel(QObject* parent) : VideoViewModel(parent) { }

PrescriptionContentModel::~PrescriptionContentModel() = default;

void PrescriptionContentModel::attached()
{
    if (_exerciseValue.canConvert<PrescribedExercise>())
        _exercise = _exerciseValue.value<PrescribedExercise>();
    else
        qCWarning(lcComponents) << "prescription player without a prescribed exercise";
    _index = positionOf(_indexValue);
    // Read once: the player at position 0, or without a position, has no back action.
    _canGoBack = container().read(previousPrescriptionProvider({_exercise.id, _index})).previousIndex.has_value();

    const std::chrono::milliseconds preset(std::max<qint64>(0, _exercise.recommendedDuration) * 1000);
    _timer = std::make_unique<CountDownTimer>(container().read(clockProvider), preset, [this] { endAction(); });
    connect(_timer.get(), &CountDownTimer::secondsChanged, this, &PrescriptionContentModel::secondsChanged);
    connect(_timer.get(), &CountDownTimer::runningChanged, this, &PrescriptionContentModel::runningChanged);

    const QUrl source = _file.isEmpty() ? QUrl(_exercise.exerciseVideo) : QUrl::fromLocalFile(_file);
    std::shared_ptr<VideoPlayer> video = container().read(videoPlayerFactoryProvider)->create(source, VideoPlayerOptions());
    if (video) {
        setPlayer(video);
        video->setLooping(true);
        playWhenReady(this, video);
    }
    emit fieldsChanged();
    emit secondsChanged();
}

QStringList PrescriptionContentModel::instructions() const
{
    QStringList labels;
    for (const api::ExerciseCue& cue : _exercise.exerciseCues)
        labels.append(cue.label);
    return labels;
}

int PrescriptionContentModel::seconds() const
{
    return _timer ? _timer->seconds() : int(_exercise.recommendedDuration);
}

QString PrescriptionContentModel::secondsText() const
{
    return toMinutesFormat(seconds());
}

bool PrescriptionContentModel::running() const
{
    return _timer && _timer->isRunning();
}

void PrescriptionContentModel::playTimerVideo()
{
    if (_left || !_timer)
        return;
    _timer->start();
    if (player())
        player()->play();
}

void PrescriptionContentModel::stopTimerVideo()
{
    if (!_timer)
        return;
    _timer->stop();
    if (player())
        player()->pause();
}

void PrescriptionContentModel::togglePlay()
{
    if (running())
        stopTimerVideo();
    else
        playTimerVideo();
}

void PrescriptionContentModel::restartExercise()
{
    if (_left || !_timer)
        return;
    _timer->reset();
    if (player())
        player()->seekTo(std::chrono::milliseconds(0));
    playTimerVideo();
}

void PrescriptionContentModel::skip()
{
    if (_left)
        return;
    stopTimerVideo();
    endAction();
}

void PrescriptionContentModel::toggleCues()
{
    if (_left || !_timer)
        return;
    if (_timer->isRunning())
        _timer->stop();
    else
        _timer->start();
    _showCues = !_showCues;
    emit showCuesChanged();
}

void PrescriptionContentModel::leave()
{
    if (_left)
        return;
    _left = true;
    if (_timer)
        _timer->dispose();
    if (player())
        player()->pause();
    emit runningChanged();
}

void PrescriptionContentModel::endAction()
{
    if (_left || !isAttached())
        return;
    if (_customAction.isCallable()) {
        QJSValue action = _customAction; // the call may destroy this model
        const QJSValue result = action.call();
        if (result.isError())
            qCWarning(lcComponents) << "the prescription player's custom action failed:" << result.toString();
        return;
    }
    showNextPrescriptionDialog();
}

void PrescriptionContentModel::showNextPrescriptionDialog()
{
    const NextPrescription next = container().read(nextPrescriptionProvider({_exercise.id, _index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        return;
    // One preview at a time: a play tap at 0:00 ends again at once.
    if (navigator().topName() == QLatin1String("prescription-preview"))
        return;
    navigator().push(PrescriptionPreviewDialog::route(*next.nextIndex, QVariant::fromValue(*next.nextPrescribedExercise)));
}

void PrescriptionContentModel::goBack()
{
    if (_left || !isAttached())
        return;
    const PreviousPrescription previous = container().read(previousPrescriptionProvider({_exercise.id, _index}));
    if (!previous.previousIndex || !previous.previousPrescribedExercise)
        return;
    if (!fitsRoute(previous.previousPrescribedExercise->id)) {
        qCWarning(lcComponents) << "prescribed exercise id out of range:" << previous.previousPrescribedExercise->id;
        return;
    }
    // In place of this page: Back from the new player returns to the list.
    navigator().replace(PrescriptionPage::route(int(previous.previousPrescribedExercise->id), *previous.previousIndex));
}

} // namespace zafi
