#pragma once
// The desktop video player: QMediaPlayer (use the ffmpeg backend, QT_MEDIA_BACKEND=ffmpeg) with
// frames fanned out to every view that shows it.
//
// Sound: an audio output is attached only when the system has an output device as the player
// is made. (The ffmpeg backend crashes in its audio thread when a player has an audio output,
// the media has sound, and there is no device.) Without one, the volume is only kept. Qt 6.4
// does not report a PulseAudio sink that goes away, and a device that vanishes while sound is
// written still crashes that backend: nothing here can follow devices that come and go.
#include "zafi_platform/src/media/video_player.h"

#include <QList>
#include <QMediaPlayer>
#include <QPointer>
#include <QSize>

class QAudioOutput;
class QVideoFrame;
class QVideoSink;

namespace zafi {

class QtVideoPlayer : public VideoPlayer {
    Q_OBJECT
public:
    QtVideoPlayer(const QUrl& source, const VideoPlayerOptions& options, QObject* parent = nullptr);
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
    void addVideoSink(QVideoSink* sink) override;
    void removeVideoSink(QVideoSink* sink) override;
    void release() override;
    bool isReleased() const override { return _released; }

    // True while sound goes to a device.
    [[nodiscard]] bool hasAudioOutput() const { return _audio != nullptr; }
    [[nodiscard]] QAudioOutput* audioOutput() const { return _audio; }
    // Frames handed to the views so far.
    [[nodiscard]] int framesShown() const { return _framesShown; }

protected:
    void startInitialization() override;

private:
    void attachAudioOutput();
    void onStatus(QMediaPlayer::MediaStatus status);
    void onFrame(const QVideoFrame& frame);
    void onApplicationState(Qt::ApplicationState state);

    QUrl _source;
    VideoPlayerOptions _options;
    QMediaPlayer* _player = nullptr;
    QAudioOutput* _audio = nullptr;
    QVideoSink* _frames = nullptr;
    QList<QPointer<QVideoSink>> _outputs;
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
    std::shared_ptr<VideoPlayer> create(const QUrl& source, const VideoPlayerOptions& options) override;
};

} // namespace zafi
