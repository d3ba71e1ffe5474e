#pragma once
// The timed exercise engine: one exercise played against a count-down, with its looping video
// and a playlist of spoken items (the name and the form tips at the start, a half-way notice
// and a final countdown near the end), each gated by one set of audio settings. The name and the
// form tips are said by the speech engine where their recordings are missing or fail (the tips
// are the instructions, read one after the other).
//
// Feature-neutral: a screen says what differs through TimedExerciseSetup (the prescription and
// workout forms are given), feeds the exercise's media and length through TimedExerciseContent,
// and supplies its end action and back action. See README.md in this folder.
//
//   TimedExercise engine(TimedExerciseSetup::prescription(), content, container, &navigator);
//   engine.setEndAction([this] { showNextPrescription(); });
//   engine.setBackAction(previous ? std::function<void()>([this] { goToPrevious(); }) : nullptr);
//   engine.begin();   // starts initialising the video; playback starts when it is ready
//
// States: Preparing (count-down at the preset, video initialising), Playing, Paused,
// InstructionsShown, Ended (count-down at 0; video and audio left as they were).
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_platform/src/media/audio_player.h"
#include "zafi_platform/src/media/video_player.h"
#include "zafi_platform/src/system/media_session.h"
#include "zafi_platform/src/system/screen_wake.h"
#include "zafi_platform/src/time/count_down_timer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <qqmlregistration.h>

#include <functional>
#include <memory>

namespace zafi {

class AppLifecycle;
class Navigator;

namespace state {
class Container;
}

// What differs between the screens that play timed exercises.
struct TimedExerciseSetup {
    // The count-down runs (D + 1) s instead of D s (the display shows D during the first second).
    bool extraSecond = false;
    // Playback starts as soon as the video is ready, the audio being prepared meanwhile (true), or
    // only once the audio is prepared (false).
    bool playBeforeAudioIsReady = true;
    // The player is given the empty playlist, preloading, before it is filled (true), or the
    // filled playlist without preloading (false).
    bool setEmptyPlaylistFirst = true;
    // A due cue stops the audio player before it is appended.
    bool stopAudioBeforeCue = false;
    // The back action is preceded by stopping the count-down, video and audio.
    bool stopBeforeBack = false;
    // Which set of audio settings gates the spoken items, and which view the sound button shows.
    AudioSettingsKind::Value audioSettings = AudioSettingsKind::Prescriptions;

    [[nodiscard]] static TimedExerciseSetup prescription();
    [[nodiscard]] static TimedExerciseSetup workout();
};

// What a screen feeds in for one exercise.
struct TimedExerciseContent {
    QUrl video; // the cached copy (file:) when there is one, else the network URL
    QUrl nameAudio; // empty: the name is said, if any
    QUrl formTipsAudio; // empty: the instructions are said, if any
    int lengthSeconds = 0; // D
    QStringList instructions;
    // What the system's media controls show: the exercise's name (also said where the name's
    // recording is missing), the session (or "Prescription") and the exercise's picture (empty: none).
    QString title;
    QString artist;
    QUrl art;
};

class TimedExercise : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString countDownText READ countDownText NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool showCues READ showCues NOTIFY changed)
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed)
    Q_PROPERTY(QStringList instructions READ instructions CONSTANT)
    // Whether the player's buttons can be pressed now (shown, and no dialog over them); the
    // system's media controls follow them, and do nothing while they cannot.
    Q_PROPERTY(bool controlsReachable READ controlsReachable WRITE setControlsReachable NOTIFY changed)
public:
    enum Phase { Preparing, Playing, Paused, InstructionsShown, Ended };
    Q_ENUM(Phase)

    static constexpr int kAnimationDurationMs = 500;
    static inline const QUrl kHalfWaySound = QUrl(QStringLiteral("qrc:/Zafi/assets/audio/audio-half-way.mp3"));
    static inline const QUrl kCountdownSound = QUrl(QStringLiteral("qrc:/Zafi/assets/audio/audio-countdown.mp3"));

    // The players, clock, audio session, lifecycle and screen wake come from `container`'s
    // providers; `navigator` opens the audio-settings dialog (none: the sound button only pauses).
    TimedExercise(TimedExerciseSetup setup, TimedExerciseContent content, state::Container& container,
                  Navigator* navigator = nullptr, QObject* parent = nullptr);
    ~TimedExercise() override;

    // The count-down reached 0, or the next button: what the screen does then.
    void setEndAction(std::function<void()> action) { _endAction = std::move(action); }
    // The double tap on the previous button; none: there is nothing to go back to.
    void setBackAction(std::function<void()> action);

    // Screen start: the video starts initialising; once it is ready the audio is prepared and
    // playback starts. A video that never gets ready starts nothing by itself.
    void begin();
    // Releases the count-down, the video and the audio; afterwards nothing happens.
    void dispose();

    // The engine's operations.
    QCoro::Task<void> initAudio();
    void setInitialPlaylist();
    void playTimerVideo(bool restart = false);
    void stopTimerVideo();
    void restartExercise();
    void addHalfwaySound();
    void addCountdownSound();

    // The common controls.
    Q_INVOKABLE void tapPlay(); // play/pause
    Q_INVOKABLE void tapPrevious(); // restart
    Q_INVOKABLE void doubleTapPrevious(); // the back action, when there is one
    Q_INVOKABLE void tapNext(); // stop, then the end action
    Q_INVOKABLE void tapInfo(); // count-down on/off, instructions shown/hidden
    Q_INVOKABLE void tapSound(); // pause (unless the instructions show) and open the audio settings
    // The audio-settings dialog closed (by its close or confirm button).
    Q_INVOKABLE void soundSettingsClosed();
    // A button of the system's media controls: what the player's own button does (Previous is
    // the double tap's previous exercise).
    void mediaCommand(MediaCommand command);

    int seconds() const { return _countDown->seconds(); }
    QString countDownText() const;
    bool running() const { return _countDown->isRunning(); }
    bool showCues() const { return _showCues; }
    Phase phase() const;
    bool canGoBack() const { return bool(_backAction); }
    QStringList instructions() const { return _content.instructions; }
    bool videoFailed() const { return _videoFailed; }
    bool controlsReachable() const { return _controlsReachable; }
    void setControlsReachable(bool reachable);

    const TimedExerciseSetup& setup() const { return _setup; }
    const TimedExerciseContent& content() const { return _content; }
    const std::shared_ptr<VideoPlayer>& videoPlayer() const { return _video; }
    const std::shared_ptr<AudioPlaylistPlayer>& audioPlayer() const { return _audio; }
    CountDownTimer& countDown() const { return *_countDown; }

signals:
    void changed();
    void secondsChanged();
    // Rules a screen's view does not see otherwise: the end action ran.
    void endActionRan();

private:
    QCoro::Task<void> startWhenVideoIsReady();
    QCoro::Task<void> prepareAudioAndPlay();
    // No sound starts while the application is in the background.
    [[nodiscard]] bool soundMayStart() const;
    void playAudio();
    void onSecond(int seconds);
    void onEnd();
    void runEndAction();
    [[nodiscard]] bool timingCuesOn() const;
    [[nodiscard]] QList<AudioItem> initialItems() const;
    void appendCue(const QUrl& sound);
    void updateScreenWake();
    void updateNowPlaying();

    TimedExerciseSetup _setup;
    TimedExerciseContent _content;
    state::Container& _container;
    QPointer<Navigator> _navigator;
    std::shared_ptr<VideoPlayer> _video;
    std::shared_ptr<AudioPlaylistPlayer> _audio;
    std::shared_ptr<AudioSession> _session;
    std::shared_ptr<AppLifecycle> _lifecycle;
    std::shared_ptr<ScreenWake> _screenWake;
    ScreenWake::Hold _screenHold;
    std::shared_ptr<MediaSession> _mediaSession;
    std::unique_ptr<CountDownTimer> _countDown;
    std::function<void()> _endAction;
    std::function<void()> _backAction;
    QMetaObject::Connection _dialogClosed;
    bool _showCues = false;
    bool _begun = false;
    bool _played = false; // playback started at least once
    bool _audioPrepared = false; // the audio was (or is being) prepared
    bool _videoFailed = false;
    bool _disposed = false;
    bool _controlsReachable = true;
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

} // namespace zafi
