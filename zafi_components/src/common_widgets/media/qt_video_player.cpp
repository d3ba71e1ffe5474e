#include "zafi_components/src/common_widgets/media/qt_video_player.h"

#include "zafi_api/src/http/http_transport.h"
#include "zafi_components/src/common_widgets/media/media_plugin.h"
#include "zafi_platform/src/media/video_sink.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

#include <algorithm>
#include <limits>
#include <utility>

namespace zafi {

QtVideoPlayer::QtVideoPlayer(const QUrl& source, const VideoPlayerOptions& options, AppLifecycle* lifecycle, QObject* parent)
    : VideoPlayer(parent), _source(source), _options(options)
{
    // Desktop platforms have no audio session to configure: sound from several players and
    // other applications always mixes, which is what mixWithOthers asks for.
    if (MediaBackend* backend = mediaBackend()) {
        MediaEngine::Events events;
        events.statusChanged = [this](MediaEngine::Status status) { onStatus(status); };
        events.errorOccurred = [this](const QString& message) {
            markFailed(message); // no effect once initialised
            emit changed();
        };
        events.playbackChanged = [this] { emit changed(); };
        events.resolutionChanged = [this](QSize size) {
            if (size.isValid() && !size.isEmpty() && size != _videoSize) {
                _videoSize = size;
                emit changed();
            }
        };
        events.frameChanged = [this](const QImage& frame) { onFrame(frame); };
        _engine = backend->createEngine(std::move(events), true, this);
        _engine->setVolume(_volume);
    }
    if (!_options.allowBackgroundPlayback && lifecycle) {
        _lifecycle = lifecycle;
        connect(lifecycle, &AppLifecycle::pausedNow, this, [this] {
            if (isPlaying()) {
                _pausedInBackground = true;
                _engine->pause();
            }
        });
        connect(lifecycle, &AppLifecycle::resumedNow, this, [this] {
            if (std::exchange(_pausedInBackground, false) && _engine)
                _engine->play();
        });
    }
}

QtVideoPlayer::~QtVideoPlayer()
{
    blockSignals(true); // nobody hears from a player being destroyed
    release();
}

void QtVideoPlayer::startInitialization()
{
    if (_released)
        return;
    if (!_engine) {
        markFailed(mediaBackendError());
        return;
    }
    if (!_source.isValid() || _source.isEmpty()) {
        markFailed(QStringLiteral("no video source"));
        return;
    }
    const QString scheme = _source.scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        probeThenOpen();
    else
        openSource();
}

// This backend opens a source inside setSource(), on the calling thread: a server that does
// not answer would hold the UI until it gives up, which it never does. So the URL is first
// asked for one byte through the event loop, and handed over only once an answer is there.
void QtVideoPlayer::probeThenOpen()
{
    QNetworkRequest request(_source);
    request.setRawHeader("Range", "bytes=0-0");
    const qint64 timeoutMs = http::transferTimeout().count();
    request.setTransferTimeout(int(std::min<qint64>(timeoutMs, std::numeric_limits<int>::max())));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    _probe = http::networkAccessManager().get(request);
    const auto answered = [this] {
        QNetworkReply* reply = _probe;
        if (!reply)
            return;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const int code = status.isValid() ? status.toInt() : 0;
        if (!reply->isFinished() && (code == 0 || (code >= 300 && code < 400)))
            return; // no answer yet, or a redirect being followed
        QString failure;
        if (code == 0)
            failure =
                reply->error() == QNetworkReply::OperationCanceledError ? QStringLiteral("no answer") : reply->errorString();
        else if (code < 200 || code > 299)
            failure = QStringLiteral("HTTP status %1").arg(code);
        dropProbe();
        if (failure.isEmpty())
            openSource();
        else
            markFailed(failure);
    };
    connect(_probe, &QNetworkReply::metaDataChanged, this, answered);
    connect(_probe, &QNetworkReply::finished, this, answered);
}

void QtVideoPlayer::dropProbe()
{
    QNetworkReply* reply = std::exchange(_probe, nullptr);
    if (!reply)
        return;
    reply->disconnect(this);
    if (!reply->isFinished() && reply->error() == QNetworkReply::NoError)
        reply->abort(); // one that failed already ends when it is deleted
    reply->deleteLater();
}

void QtVideoPlayer::openSource()
{
    if (_released)
        return;
    _engine->setSource(_source);
    onStatus(_engine->status()); // the backend may have loaded it already
}

void QtVideoPlayer::onStatus(MediaEngine::Status status)
{
    switch (status) {
    case MediaEngine::Status::Loaded:
    case MediaEngine::Status::Buffering:
    case MediaEngine::Status::Buffered:
        if (!isInitialized()) {
            const QSize size = _engine->resolution();
            if (size.isValid() && !size.isEmpty())
                _videoSize = size;
            if (_wantsPlay && !_pausedInBackground)
                _engine->play();
            markInitialized();
        }
        break;
    case MediaEngine::Status::EndOfMedia:
        // This backend ignores setLoops(): start again by hand. Deferred, since a seek issued
        // from within this notification is lost and playback ends again at once.
        if (_looping && _wantsPlay) {
            QTimer::singleShot(0, this, [this] {
                if (_engine && _looping && _wantsPlay) {
                    _engine->setPosition(0);
                    _engine->play();
                }
            });
        }
        break;
    case MediaEngine::Status::Invalid: markFailed(_engine->errorString()); break;
    default: break;
    }
    emit changed();
}

void QtVideoPlayer::onFrame(const QImage& frame)
{
    // The empty frame at the end of the media is not passed on: the picture stays while a
    // looping video starts again, and a video that ended shows its last frame.
    if (frame.isNull())
        return;
    // Frames come scaled to the views: the size is the engine's (resolutionChanged), and a
    // frame's only while the engine has said none.
    if (!_videoSize.isValid() && !frame.size().isEmpty()) {
        _videoSize = frame.size();
        emit changed();
    }
    _outputs.removeIf([](const QPointer<VideoSink>& sink) { return sink.isNull(); });
    _lastFrame = frame;
    for (const QPointer<VideoSink>& sink : std::as_const(_outputs))
        sink->setFrame(frame);
    ++_framesShown;
}

void QtVideoPlayer::setLooping(bool looping)
{
    _looping = looping;
    if (_engine)
        _engine->setLooping(looping);
    emit changed();
}

void QtVideoPlayer::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_engine)
        _engine->setVolume(_volume);
    emit changed();
}

void QtVideoPlayer::play()
{
    if (_released)
        return;
    _wantsPlay = true;
    // Asked in the background (without background playback), it starts on return.
    _pausedInBackground = _lifecycle && _lifecycle->paused();
    if (isInitialized() && !_pausedInBackground)
        _engine->play();
}

void QtVideoPlayer::pause()
{
    if (_released)
        return;
    _wantsPlay = false;
    _pausedInBackground = false;
    if (_engine)
        _engine->pause();
}

bool QtVideoPlayer::isPlaying() const
{
    return _engine && _engine->isPlaying();
}

void QtVideoPlayer::seekTo(std::chrono::milliseconds position)
{
    if (_engine)
        _engine->setPosition(position.count());
}

std::chrono::milliseconds QtVideoPlayer::position() const
{
    return std::chrono::milliseconds(_engine ? _engine->position() : 0);
}

std::chrono::milliseconds QtVideoPlayer::duration() const
{
    return std::chrono::milliseconds(_engine ? _engine->duration() : 0);
}

double QtVideoPlayer::aspectRatio() const
{
    if (!_videoSize.isValid() || _videoSize.isEmpty())
        return 1.0;
    return double(_videoSize.width()) / double(_videoSize.height());
}

void QtVideoPlayer::addVideoSink(VideoSink* sink)
{
    if (!sink || _outputs.contains(sink))
        return;
    _outputs.append(sink);
    connect(sink, &VideoSink::displaySizeChanged, this, &QtVideoPlayer::updateFrameSize);
    updateFrameSize();
    if (!_lastFrame.isNull())
        sink->setFrame(_lastFrame);
}

void QtVideoPlayer::removeVideoSink(VideoSink* sink)
{
    if (sink)
        disconnect(sink, &VideoSink::displaySizeChanged, this, &QtVideoPlayer::updateFrameSize);
    _outputs.removeAll(sink);
    updateFrameSize();
}

void QtVideoPlayer::updateFrameSize()
{
    if (!_engine)
        return;
    QSize largest(0, 0);
    for (const QPointer<VideoSink>& sink : std::as_const(_outputs)) {
        if (!sink)
            continue;
        const QSize shown = sink->displaySize();
        if (shown.isEmpty()) {
            largest = QSize(); // a view of unknown size: frames as decoded
            break;
        }
        largest = largest.expandedTo(shown);
    }
    _engine->setFrameSize(largest.isEmpty() ? QSize() : largest);
}

void QtVideoPlayer::release()
{
    if (_released)
        return;
    _released = true;
    dropProbe();
    markFailed(QStringLiteral("the player was released"));
    _outputs.clear();
    // Stopped now; freed once control is back in the event loop, since this may run inside
    // one of the engine's own events.
    if (MediaEngine* engine = std::exchange(_engine, nullptr))
        engine->dispose();
    emit changed();
}

QtVideoPlayerFactory::QtVideoPlayerFactory(std::shared_ptr<AppLifecycle> lifecycle) : _lifecycle(std::move(lifecycle)) { }

std::shared_ptr<VideoPlayer> QtVideoPlayerFactory::create(const QUrl& source, const VideoPlayerOptions& options)
{
    return std::shared_ptr<VideoPlayer>(new QtVideoPlayer(source, options, _lifecycle.get()), [](VideoPlayer* player) {
        player->release();
        player->deleteLater();
    });
}

} // namespace zafi
