/*
 * Stands in for a real player behind the VideoPlayer interface: setters store the value, log the
 * call in `calls` and emit changed(), and the getters read it back. Readiness goes through the
 * base class: finishInitialization() and failInitialization() call its markInitialized() and
 * markFailed(), and isPlaying() and aspectRatio() depend on isInitialized(). The factory keeps a
 * shared pointer to each player it makes, so a test can still inspect or drive one after the code
 * under test has dropped it.
 */
#pragma once
// A video player that plays nothing: it records what was asked of it, in order, and
// initialises when the test says so (or at once).
#include "zafi_platform/src/media/video_player.h"
#include "zafi_platform/src/media/video_sink.h"

#include <QList>
#include <QStringList>

namespace zafi::test {

class FakeVideoPlayer : public VideoPlayer {
    Q_OBJECT
public:
    // With byHand, startInitialization() only logs the request; the test must then call
    // finishInitialization() or failInitialization() itself.
    enum class Init { atOnce, byHand };
    FakeVideoPlayer(QUrl source, Init init) : _source(std::move(source)), _init(init) { }

    // "initialize", "setLooping(true)", "setVolume(0)", "play", "pause", "seekTo(1500)", "release"
    QStringList calls;
    // Not owned; a sink added twice is listed twice, and one removal drops both entries.
    QList<VideoSink*> sinks;

    void finishInitialization(double aspect = 160.0 / 284.0)
    {
        // Stored before markInitialized(), so code reacting to that already reads the new ratio;
        // the default 160 / 284 is about 0.56.
        _aspect = aspect;
        markInitialized();
    }
    void failInitialization() { markFailed(QStringLiteral("cannot decode")); }

    QUrl source() const override { return _source; }
    void setLooping(bool looping) override
    {
        _looping = looping;
        record(QStringLiteral("setLooping(%1)").arg(looping ? "true" : "false"));
    }
    bool isLooping() const override { return _looping; }
    void setVolume(double volume) override
    {
        _volume = volume;
        record(QStringLiteral("setVolume(%1)").arg(volume));
    }
    double volume() const override { return _volume; }
    void play() override
    {
        _playing = true;
        record(QStringLiteral("play"));
    }
    void pause() override
    {
        _playing = false;
        record(QStringLiteral("pause"));
    }
    // A play() before initialisation is remembered but reads as false here until the player is
    // initialised.
    bool isPlaying() const override { return _playing && isInitialized(); }
    void seekTo(std::chrono::milliseconds position) override
    {
        // Not clamped to duration(): seekTo(1500) reports 1500 ms although the duration is 1000
        // ms.
        _position = position;
        record(QStringLiteral("seekTo(%1)").arg(position.count()));
    }
    std::chrono::milliseconds position() const override { return _position; }
    std::chrono::milliseconds duration() const override { return std::chrono::milliseconds(1000); }
    double aspectRatio() const override { return isInitialized() ? _aspect : 1.0; }
    void addVideoSink(VideoSink* sink) override { sinks.append(sink); }
    void removeVideoSink(VideoSink* sink) override { sinks.removeAll(sink); }
    void release() override
    {
        if (_released)
            return;
        // Set before markFailed(), so code that call reaches already sees isReleased() as true; a
        // second release() logs nothing.
        _released = true;
        _playing = false;
        calls.append(QStringLiteral("release"));
        markFailed(QStringLiteral("the player was released"));
    }
    bool isReleased() const override { return _released; }

protected:
    void startInitialization() override
    {
        calls.append(QStringLiteral("initialize"));
        if (_init == Init::atOnce)
            finishInitialization();
    }

private:
    void record(const QString& call)
    {
        calls.append(call);
        emit changed();
    }

    QUrl _source;
    Init _init;
    double _aspect = 1.0;
    double _volume = 1.0;
    bool _looping = false;
    bool _playing = false;
    bool _released = false;
    std::chrono::milliseconds _position{0};
};

class FakeVideoPlayerFactory : public VideoPlayerFactory {
public:
    // Read at each create(), so a change affects only players made afterwards.
    FakeVideoPlayer::Init init = FakeVideoPlayer::Init::atOnce;
    QList<std::shared_ptr<FakeVideoPlayer>> created;
    QList<VideoPlayerOptions> options;

    std::shared_ptr<VideoPlayer> create(const QUrl& source, const VideoPlayerOptions& playerOptions) override
    {
        auto player = std::make_shared<FakeVideoPlayer>(source, init);
        created.append(player);
        options.append(playerOptions);
        return player;
    }
    FakeVideoPlayer& last() { return *created.last(); }
};

} // namespace zafi::test
