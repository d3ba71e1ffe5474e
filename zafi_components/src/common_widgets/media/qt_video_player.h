#pragma once
// The desktop video player: a MediaEngine of the media plugin (QMediaPlayer on the ffmpeg
// backend, which the plugin chooses) with frames fanned out to every view that shows it. The
// plugin is loaded by the first player made; without it, initialisation fails with the reason.
//
// Network sources: the backend of Qt 6.4 opens a source inside setSource(), on the UI thread,
// and waits for a server for as long as it takes. So an http(s) source is handed over only
// after the server has answered a one-byte request (within http::transferTimeout()); a source
// that gets no answer, or an error status, fails initialisation without blocking anything.
//
// Sound: an audio output is attached only when the system has an output device as the player
// is made (see MediaEngine::hasAudioOutput). Without one, the volume is only kept. Qt 6.4
// does not report a PulseAudio sink that goes away, and a device that vanishes while sound is
// written still crashes that backend: nothing here can follow devices that come and go.
#include "zafi_platform/src/media/media_engine.h"
#include "zafi_platform/src/media/video_player.h"
#include "zafi_platform/src/system/app_lifecycle.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>

class QNetworkReply;

namespace zafi {

class QtVideoPlayer : public VideoPlayer {
    Q_OBJECT
public:
    // With allowBackgroundPlayback false, playback pauses while `lifecycle` (if any) is paused
    // and resumes after.
    QtVideoPlayer(const QUrl& source, const VideoPlayerOptions& options, AppLifecycle* lifecycle = nullptr,
                  QObject* parent = nullptr);
    ~QtVideoPlayer() override;

    QUrl source() const override { return _source; }
    void setLooping(bool looping) override;
    bool isLooping() const override { return _looping; }
    void setVolume(double volume) override;
    double volume() const override { return _volume; }
    void play() override;
    void pause() override;
    bool isPlaying() const override;
    void seekTo(std::chrono::milliseconds position) override;
    std::chrono::milliseconds position() const override;
    std::chrono::milliseconds duration() const override;
    double aspectRatio() const override;
    void addVideoSink(VideoSink* sink) override;
    void removeVideoSink(VideoSink* sink) override;
    void release() override;
    bool isReleased() const override { return _released; }

    // True while sound goes to a device.
    [[nodiscard]] bool hasAudioOutput() const { return _engine && _engine->hasAudioOutput(); }
    // The volume the device plays this player at; -1 without a device.
    [[nodiscard]] double outputVolume() const { return _engine ? _engine->outputVolume() : -1.0; }
    // Frames handed to the views so far.
    [[nodiscard]] int framesShown() const { return _framesShown; }

protected:
    void startInitialization() override;

private:
    void probeThenOpen();
    void dropProbe();
    void openSource();
    void onStatus(MediaEngine::Status status);
    void onFrame(const QImage& frame);
    // Asks the engine for frames no larger than the largest view shows them.
    void updateFrameSize();

    QUrl _source;
    VideoPlayerOptions _options;
    QPointer<AppLifecycle> _lifecycle; // only without background playback
    MediaEngine* _engine = nullptr; // null once released, or without the media plugin
    QNetworkReply* _probe = nullptr;
    QList<QPointer<VideoSink>> _outputs;
    QImage _lastFrame; // for a sink added later
    QSize _videoSize;
    double _volume = 1.0;
    bool _looping = false;
    bool _wantsPlay = false;
    bool _pausedInBackground = false;
    bool _released = false;
    int _framesShown = 0;
};

class QtVideoPlayerFactory : public VideoPlayerFactory {
public:
    explicit QtVideoPlayerFactory(std::shared_ptr<AppLifecycle> lifecycle = {});
    std::shared_ptr<VideoPlayer> create(const QUrl& source, const VideoPlayerOptions& options) override;

private:
    std::shared_ptr<AppLifecycle> _lifecycle;
};

} // namespace zafi
