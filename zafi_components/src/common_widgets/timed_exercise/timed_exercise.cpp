/*
 * Runs a count-down, a looping video and an audio playlist as one exercise. begin() starts a chain
 * of coroutines that waits for the video, prepares the audio and then calls playTimerVideo(); the
 * buttons and the system's media commands start and stop the same three parts later. The
 * count-down calls back into onSecond() for the cues and onEnd() for the end action. State changes
 * go out through changed(), which also refreshes the system's media controls. dispose() sets
 * _disposed and drops _life, and the coroutines test these after each wait before they go on.
 */
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"

#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/utils/text_helpers.h"
#include "zafi_state/src/container.h"

namespace zafi {

using namespace std::chrono_literals;

namespace {
// The instructions as one text to say: each its own sentence.
QString spokenTips(const QStringList& instructions)
{
    QStringList sentences;
    for (const QString& instruction : instructions) {
        QString sentence = instruction.trimmed();
        // Blank entries are skipped before back() is called, which needs a non-empty string.
        // "Stand tall", "" and " Breathe out! " become "Stand tall. Breathe out!".
        if (sentence.isEmpty())
            continue;
        if (!sentence.back().isPunct())
            sentence += QLatin1Char('.');
        sentences << sentence;
    }
    return sentences.join(QLatin1Char(' '));
}
} // namespace

TimedExerciseSetup TimedExerciseSetup::prescription()
{
    // The member defaults of TimedExerciseSetup are this form, so changing a default there changes
    // prescriptions.
    return TimedExerciseSetup{};
}

TimedExerciseSetup TimedExerciseSetup::workout()
{
    return TimedExerciseSetup{.extraSecond = true,
                              .playBeforeAudioIsReady = false,
                              .setEmptyPlaylistFirst = false,
                              .stopAudioBeforeCue = true,
                              .stopBeforeBack = true,
                              .audioSettings = AudioSettingsKind::Workouts};
}

TimedExercise::TimedExercise(TimedExerciseSetup setup, TimedExerciseContent content, state::Container& container,
                             Navigator* navigator, QObject* parent)
    : QObject(parent), _setup(setup), _content(std::move(content)), _container(container), _navigator(navigator)
{
    // The video never interrupts the spoken items and pauses in the background.
    _video = container.read(videoPlayerFactoryProvider)->create(_content.video, VideoPlayerOptions{});
    _audio = container.read(audioPlayerFactoryProvider)->create();
    _audio->prepare({kHalfWaySound, kCountdownSound}); // ready before their second comes
    _session = container.read(audioSessionProvider);
    _lifecycle = container.read(appLifecycleProvider);
    _screenWake = container.read(screenWakeProvider);
    // A length of 30 gives 30 s, or 31 s with extraSecond; a negative length counts as 0 before
    // the extra second is added.
    const int presetSeconds = std::max(0, _content.lengthSeconds) + (_setup.extraSecond ? 1 : 0);
    _countDown = std::make_unique<CountDownTimer>(
        container.read(clockProvider), std::chrono::seconds(presetSeconds), [this] { onEnd(); }, [this](int s) { onSecond(s); });
    connect(_countDown.get(), &CountDownTimer::secondsChanged, this, &TimedExercise::secondsChanged);
    connect(_countDown.get(), &CountDownTimer::runningChanged, this, [this] {
        updateScreenWake();
        emit changed();
    });
    // The system's media controls follow the count-down's whole seconds and the state.
    connect(this, &TimedExercise::secondsChanged, this, &TimedExercise::updateNowPlaying);
    // Emitting changed() is therefore enough to refresh the media controls; the methods here need
    // no call of their own after it.
    connect(this, &TimedExercise::changed, this, &TimedExercise::updateNowPlaying);
    if (_lifecycle) {
        // In the background the audio stops and no sound starts (soundMayStart); the count-down
        // and the video go on, and the screen may turn off. Back in the foreground nothing
        // missed is replayed.
        connect(_lifecycle.get(), &AppLifecycle::pausedNow, this, [this] {
            if (!_disposed)
                _audio->stop();
            updateScreenWake();
        });
        // The event loop's timers do not count the time the device slept: look at the clock now.
        connect(_lifecycle.get(), &AppLifecycle::resumedNow, this, [this] {
            _countDown->refresh();
            updateScreenWake();
        });
    }
}

TimedExercise::~TimedExercise()
{
    dispose();
}

void TimedExercise::setBackAction(std::function<void()> action)
{
    _backAction = std::move(action);
    // canGoBack is derived from _backAction and notifies through changed().
    emit changed();
}

void TimedExercise::begin()
{
    if (_begun || _disposed)
        return;
    _begun = true;
    _video->setLooping(true);
    // Opened before the first updateNowPlaying(), which returns at once without a session. With no
    // controls provided the exercise runs without one.
    if (const std::shared_ptr<MediaControls> controls = _container.read(mediaControlsProvider))
        _mediaSession = controls->open([this](MediaCommand command) { mediaCommand(command); });
    updateNowPlaying();
    (void)startWhenVideoIsReady();
}

QCoro::Task<void> TimedExercise::startWhenVideoIsReady()
{
    // The weak pointer and the local copy of the player live in the coroutine, so they stay valid
    // during the wait even if the engine is destroyed. After a wait, life has to be tested before
    // any member is read, _disposed included.
    const std::weak_ptr<const int> life = _life;
    const std::shared_ptr<VideoPlayer> video = _video;
    try {
        QCoro::Task<void> initializing = video->initialize();
        co_await std::move(initializing);
    } catch (const VideoPlayerError& e) {
        if (life.expired())
            co_return;
        qCDebug(lcComponents) << "timed exercise: the video cannot play, nothing starts by itself:" << e.what();
        // _audioPrepared is still false here, which is how a later tapPlay() knows that it must
        // prepare the audio first.
        _videoFailed = true;
        emit changed();
        co_return;
    }
    if (life.expired() || _disposed)
        co_return;
    QCoro::Task<void> starting = prepareAudioAndPlay();
    co_await std::move(starting);
}

// The first start, by the video getting ready or by a play tap after a video that failed: the
// audio is prepared once, and the form's order of audio and playback is kept.
QCoro::Task<void> TimedExercise::prepareAudioAndPlay()
{
    const std::weak_ptr<const int> life = _life;
    // Set before the first wait, so that a second play tap during the preparation goes to
    // playTimerVideo() and does not prepare again.
    _audioPrepared = true;
    // The discarded task keeps running by itself: initAudio() runs up to its first real wait, then
    // playback starts without waiting for the rest.
    if (_setup.playBeforeAudioIsReady) {
        (void)initAudio();
        playTimerVideo();
        co_return;
    }
    QCoro::Task<void> preparing = initAudio();
    co_await std::move(preparing);
    if (life.expired() || _disposed)
        co_return;
    playTimerVideo();
}

bool TimedExercise::soundMayStart() const
{
    // Without a lifecycle service the application counts as being in the foreground.
    return !_lifecycle || !_lifecycle->paused();
}

void TimedExercise::playAudio()
{
    if (soundMayStart())
        _audio->play();
    else
        qCDebug(lcComponents) << "timed exercise: in the background, the audio stays silent";
}

QCoro::Task<void> TimedExercise::initAudio()
{
    const std::weak_ptr<const int> life = _life;
    const std::shared_ptr<AudioSession> session = _session;
    try {
        QCoro::Task<void> configuring = session->configureForSpokenAudio();
        co_await std::move(configuring);
    } catch (const std::exception& e) {
        // A session that cannot be set up is only logged; the playlist is still filled below.
        qCDebug(lcComponents) << "timed exercise: audio session not set up, playing on:" << e.what();
    }
    if (life.expired() || _disposed)
        co_return;
    // Both ways end with the same items, but only the first goes through setInitialPlaylist(),
    // which clears and appends one by one.
    if (_setup.setEmptyPlaylistFirst) {
        _audio->setPlaylist({}, true);
        setInitialPlaylist();
    } else {
        _audio->setPlaylist(initialItems(), false);
    }
}

QList<AudioItem> TimedExercise::initialItems() const
{
    // The settings as they are now (read, not watched).
    const AudioSettings settings = readAudioSettings(_container, _setup.audioSettings);
    // The name comes before the tips. An item is left out when its setting is off, or when it has
    // neither a recording nor a text to say, so the list may be empty.
    QList<AudioItem> items;
    const AudioItem name{_content.nameAudio, _content.title.trimmed()};
    if (settings.audioName && (!name.recording.isEmpty() || !name.speech.isEmpty()))
        items << name;
    const AudioItem tips{_content.formTipsAudio, spokenTips(_content.instructions)};
    if (settings.formTips && (!tips.recording.isEmpty() || !tips.speech.isEmpty()))
        items << tips;
    return items;
}

void TimedExercise::setInitialPlaylist()
{
    if (_disposed)
        return;
    // Clearing first keeps a repeated call from doubling the items, and also removes cues appended
    // during an earlier run.
    _audio->clear();
    for (const AudioItem& item : initialItems())
        _audio->append(item);
}

void TimedExercise::playTimerVideo(bool restart)
{
    if (_disposed)
        return;
    // Never set back, so phase() cannot return to Preparing after the first start.
    _played = true;
    _countDown->start();
    _video->play();
    // The playlist is refilled before playAudio(), so that a restart speaks the items the current
    // settings allow.
    if (restart)
        setInitialPlaylist();
    playAudio();
    emit changed();
}

void TimedExercise::stopTimerVideo()
{
    if (_disposed)
        return;
    _countDown->stop();
    _video->pause();
    _audio->stop();
    emit changed();
}

void TimedExercise::restartExercise()
{
    if (_disposed)
        return;
    _audio->stop();
    _countDown->reset();
    _video->seekTo(0ms);
    // Goes back to the first item of the old playlist; playTimerVideo(true) then replaces the
    // items and starts all three parts.
    _audio->seekToItem(0);
    playTimerVideo(true);
}

bool TimedExercise::timingCuesOn() const
{
    return readAudioSettings(_container, _setup.audioSettings).timingCues;
}

void TimedExercise::appendCue(const QUrl& sound)
{
    // A cue due in the background is dropped, so that it is not heard late.
    if (!timingCuesOn() || !soundMayStart())
        return;
    _audio->append(sound);
    // The cue is made the current item, so it does not wait for the items before it. Appended to
    // two items it is at index 2, which is count() - 1.
    _audio->seekToItem(_audio->count() - 1);
}

void TimedExercise::addHalfwaySound()
{
    appendCue(kHalfWaySound);
}

void TimedExercise::addCountdownSound()
{
    appendCue(kCountdownSound);
}

// The cue handler. Only while the count-down runs: the value a reset republishes, or a change
// told late by a pause, is no moment to speak.
void TimedExercise::onSecond(int seconds)
{
    if (_disposed || !_countDown->isRunning())
        return;
    // Integer division: a length of 45 gives the cue at second 22. It uses the content's length,
    // not the preset, so extraSecond does not move it.
    const int halfWay = _content.lengthSeconds / 2;
    if (seconds == halfWay) {
        if (_setup.stopAudioBeforeCue)
            _audio->stop();
        addHalfwaySound();
        playAudio();
    }
    // Not an else: with a length of 6 or 7 the half-way mark is also 3, and the countdown sound,
    // appended last, becomes the current item.
    if (seconds == 3) {
        if (_setup.stopAudioBeforeCue)
            _audio->stop();
        addCountdownSound();
        playAudio();
    }
}

void TimedExercise::onEnd()
{
    // Sent before the end action, so that views can read the finished state before the screen
    // moves on.
    emit changed();
    runEndAction();
}

void TimedExercise::runEndAction()
{
    if (_disposed)
        return;
    // A slot of endActionRan() may delete or dispose this engine, so both are checked before a
    // member is used again.
    QPointer<TimedExercise> alive(this);
    emit endActionRan();
    if (!alive || _disposed)
        return;
    // Called through a copy, because the action may lead to dispose(), which clears _endAction
    // while it would still be running.
    if (const std::function<void()> action = _endAction)
        action();
}

void TimedExercise::tapPlay()
{
    if (running())
        stopTimerVideo();
    else if (!_audioPrepared && !_disposed)
        (void)prepareAudioAndPlay(); // the video failed: nothing has started yet
    else
        playTimerVideo();
}

void TimedExercise::tapPrevious()
{
    restartExercise();
}

void TimedExercise::doubleTapPrevious()
{
    if (_disposed || !_backAction)
        return;
    // Stops while the engine is still in place; the back action may leave this exercise.
    if (_setup.stopBeforeBack)
        stopTimerVideo();
    if (const std::function<void()> action = _backAction)
        action();
}

void TimedExercise::tapNext()
{
    if (_disposed)
        return;
    stopTimerVideo();
    runEndAction();
}

void TimedExercise::tapInfo()
{
    if (_disposed)
        return;
    // Only the count-down is switched here; the video and the audio are left as they are.
    if (running())
        _countDown->stop();
    else
        _countDown->start();
    _showCues = !_showCues;
    emit changed();
}

void TimedExercise::tapSound()
{
    if (_disposed)
        return;
    if (!_showCues)
        stopTimerVideo();
    if (!_navigator)
        return;
    DialogResults& results = DialogResults::of(*_navigator);
    // Drops the connection of an earlier tap, so that one closed dialog does not restart playback
    // twice.
    QObject::disconnect(_dialogClosed);
    _dialogClosed = connect(&results, &DialogResults::closed, this, [this](const QString& name, const QVariant&) {
        if (name == QLatin1String(AudioSettingsDialog::kRouteName))
            soundSettingsClosed();
    });
    _navigator->push(AudioSettingsDialog::route(_setup.audioSettings));
}

void TimedExercise::soundSettingsClosed()
{
    QObject::disconnect(_dialogClosed);
    if (_disposed)
        return;
    // Restarting with true rebuilds the playlist from the settings just chosen. The count-down is
    // not reset, so it goes on from where it stopped. With the instructions shown nothing was
    // stopped, and nothing is started.
    if (!_showCues)
        playTimerVideo(true);
}

void TimedExercise::mediaCommand(MediaCommand command)
{
    if (_disposed)
        return;
    if (!_controlsReachable) {
        qCDebug(lcComponents) << "timed exercise: a media control's command while the player's buttons are covered, ignored";
        return;
    }
    switch (command) {
    case MediaCommand::PlayPause: tapPlay(); break;
    // tapPlay() toggles, so Play and Pause check running() first: a Play while already playing
    // must not pause.
    case MediaCommand::Play:
        if (!running())
            tapPlay();
        break;
    case MediaCommand::Pause:
        if (running())
            tapPlay();
        break;
    case MediaCommand::Next: tapNext(); break;
    case MediaCommand::Previous: doubleTapPrevious(); break;
    }
}

void TimedExercise::setControlsReachable(bool reachable)
{
    if (_controlsReachable == reachable)
        return;
    _controlsReachable = reachable;
    // Also passes the new state on to the media controls, whose buttons are enabled by it.
    emit changed();
}

void TimedExercise::updateNowPlaying()
{
    if (_disposed || !_mediaSession)
        return;
    // Position is the length minus the seconds left: 30 with 10 left gives 20. With extraSecond a
    // reading of 31 would give -1, which the clamp turns into 0.
    const int length = std::max(0, _content.lengthSeconds);
    _mediaSession->update(NowPlaying{
        .title = _content.title,
        .artist = _content.artist,
        .art = _content.art,
        .length = std::chrono::seconds(length),
        .position = std::chrono::seconds(std::clamp(length - seconds(), 0, length)),
        .playing = running(),
        .canPlayPause = _controlsReachable,
        .canGoNext = _controlsReachable,
        .canGoPrevious = _controlsReachable && canGoBack(),
    });
}

QString TimedExercise::countDownText() const
{
    return toMinutesFormat(seconds());
}

TimedExercise::Phase TimedExercise::phase() const
{
    // The order of the tests matters. Before the first start a count-down of length 0 is
    // Preparing, not Ended, and a finished one is Ended even while the instructions show.
    if (!_played && !_showCues && !running())
        return Preparing;
    if (!running() && _countDown->remaining() <= 0ns)
        return Ended;
    if (_showCues)
        return InstructionsShown;
    return running() ? Playing : Paused;
}

// Held while the count-down runs in the foreground.
void TimedExercise::updateScreenWake()
{
    if (_disposed || !_countDown->isRunning() || (_lifecycle && _lifecycle->paused())) {
        _screenHold.reset();
        return;
    }
    // An existing hold is kept, so repeated calls do not take another one.
    if (!_screenHold && _screenWake)
        _screenHold = _screenWake->hold();
}

void TimedExercise::dispose()
{
    if (_disposed)
        return;
    // Set first, so that handlers set off by the releases below return early. It also makes a
    // second call harmless, such as the destructor's after an explicit dispose().
    _disposed = true;
    // Expires the weak pointers held by waiting coroutines, which then end without touching the
    // engine.
    _life.reset();
    QObject::disconnect(_dialogClosed);
    if (_lifecycle)
        disconnect(_lifecycle.get(), nullptr, this, nullptr);
    _countDown->dispose();
    _video->release();
    _audio->release();
    _screenHold.reset();
    _mediaSession.reset();
    _endAction = nullptr;
    _backAction = nullptr;
    emit changed();
}

} // namespace zafi
