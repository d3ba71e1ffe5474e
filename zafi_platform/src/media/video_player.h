#pragma once
// The video player seam: one controller plays one source (a local file or a network URL).
// The desktop implementation plays through Qt Multimedia in the media plugin
// (zafi_components/src/common_widgets/media/qt_video_player.h); tests use a fake where real video
// is not the point.
//
//   std::shared_ptr<VideoPlayer> p = factory.create(QUrl::fromLocalFile(path), VideoPlayerOptions());
//   p->setLooping(true);
//   co_await p->initialize();   // throws VideoPlayerError when the source cannot be played
//   p->setVolume(0.0);
//   p->play();
//   ...
//   p->release();                // or drop the last reference
#include <QCoroTask>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <stdexcept>

namespace zafi {

class VideoSink;

// How a controller shares the device with other sound and with the application's state.
struct VideoPlayerOptions {
    // The video never interrupts other audio (the module's cues, other applications).
    bool mixWithOthers = true;
    // false: the video pauses while the application is in the background and resumes after.
    bool allowBackgroundPlayback = false;
};

class VideoPlayerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class VideoPlayer : public QObject {
    Q_OBJECT
public:
    explicit VideoPlayer(QObject* parent = nullptr);
    ~VideoPlayer() override;

    [[nodiscard]] virtual QUrl source() const = 0;

    // Prepares the source. The first call starts it; every call completes when the player is
    // ready (size and duration known) and throws VideoPlayerError when it cannot be, or when
    // the player is (or gets) released. Safe to await after the player is gone.
    [[nodiscard]] QCoro::Task<void> initialize();
    // Ready and not released.
    [[nodiscard]] bool isInitialized() const;
    // Why initialisation failed; empty while it has not.
    [[nodiscard]] QString errorString() const { return _error; }

    virtual void setLooping(bool looping) = 0;
    [[nodiscard]] virtual bool isLooping() const = 0;
    // 0.0 (muted) to 1.0.
    virtual void setVolume(double volume) = 0;
    [[nodiscard]] virtual double volume() const = 0;
    // Requests playback; before initialisation completes, playback starts once it does.
    virtual void play() = 0;
    virtual void pause() = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    virtual void seekTo(std::chrono::milliseconds position) = 0;
    [[nodiscard]] virtual std::chrono::milliseconds position() const = 0;
    [[nodiscard]] virtual std::chrono::milliseconds duration() const = 0;
    // Width over height of the picture; 1.0 until it is known.
    [[nodiscard]] virtual double aspectRatio() const = 0;

    // Frames are shown in every sink added (several views may show one controller) until it is
    // removed or destroyed.
    virtual void addVideoSink(VideoSink* sink) = 0;
    virtual void removeVideoSink(VideoSink* sink) = 0;

    // Stops playback and frees the decoder; later calls change nothing. The destructor releases
    // too.
    virtual void release() = 0;
    [[nodiscard]] virtual bool isReleased() const = 0;

signals:
    // Any change of what the getters report.
    void changed();

protected:
    // Starts preparing the source; called once, by the first initialize(). The implementation
    // reports the outcome with markInitialized() or markFailed().
    virtual void startInitialization() = 0;
    void markInitialized();
    void markFailed(const QString& error);

private:
    struct Gate;
    std::shared_ptr<Gate> _gate;
    QString _error;
    bool _started = false;
};

class VideoPlayerFactory {
public:
    virtual ~VideoPlayerFactory();
    // A new controller, not yet initialised, on a local file (file: URL) or a network URL.
    [[nodiscard]] virtual std::shared_ptr<VideoPlayer> create(const QUrl& source, const VideoPlayerOptions& options) = 0;
};

} // namespace zafi
