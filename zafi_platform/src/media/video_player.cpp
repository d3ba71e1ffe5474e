/*
 * Runs the one-time initialisation of a video player. The first initialize() calls
 * startInitialization(), and callers wait on the gate's future until markInitialized() or
 * markFailed() settles it. The first outcome stands; later reports change nothing.
 */
#include "zafi_platform/src/media/video_player.h"

#include <QCoroFuture>

namespace zafi {

// The outcome of initialisation, shared with every initialize() that awaits it: a waiter holds
// its own copy of the future, so it never touches the player after it resumes.
struct VideoPlayer::Gate {
    QPromise<void> promise;
    QFuture<void> future = promise.future();
    bool settled = false;

    Gate() { promise.start(); }
    void succeed()
    {
        if (settled)
            return;
        settled = true;
        promise.finish();
    }
    void fail(const QString& error)
    {
        if (settled)
            return;
        settled = true;
        promise.setException(std::make_exception_ptr(VideoPlayerError(error.toStdString())));
        promise.finish();
    }
};

VideoPlayer::VideoPlayer(QObject* parent) : QObject(parent), _gate(std::make_shared<Gate>()) { }

VideoPlayer::~VideoPlayer()
{
    // Ends any wait still open with an error; a settled gate ignores this.
    _gate->fail(QStringLiteral("the player was released"));
}

QCoro::Task<void> VideoPlayer::initialize()
{
    if (isReleased()) {
        const VideoPlayerError released("the player was released");
        throw released;
    }
    QFuture<void> outcome = _gate->future;
    if (!_started) {
        // Set before the call, so that an initialize() made from within startInitialization() does
        // not start it twice.
        _started = true;
        startInitialization();
    }
    co_await outcome;
}

bool VideoPlayer::isInitialized() const
{
    return _gate->settled && _error.isEmpty() && !isReleased();
}

void VideoPlayer::markInitialized()
{
    if (_gate->settled)
        return;
    _gate->succeed();
    emit changed();
}

void VideoPlayer::markFailed(const QString& error)
{
    if (_gate->settled)
        return;
    // Never left empty: the gate is settled after a failure too, so isInitialized() tells the two
    // outcomes apart by this text.
    _error = error.isEmpty() ? QStringLiteral("the video cannot be played") : error;
    _gate->fail(_error);
    emit changed();
}

VideoPlayerFactory::~VideoPlayerFactory() = default;

} // namespace zafi
