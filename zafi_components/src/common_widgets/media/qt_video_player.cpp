#include "zafi_components/src/common_widgets/media/qt_video_player.h"

#include "zafi_api/src/http/http_transport.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <limits>
#include <utility>

namespace zafi {

QtVideoPlayer::QtVideoPlayer(const QUrl& source, const VideoPlayerOptions& options, AppLifecycle* lifecycle, QObject* parent)
    : VideoPlayer(parent), _source(source), _options(options)
{
    // Desktop platforms have no audio session to configure: sound from several players and
    // other applications always mixes, which is what mixWithOthers asks for.
    _player = new QMediaPlayer(this);
    _frames = new QVideoSink(this);
    _player->setVideoSink(_frames);
    attachAudioOutput();

    connect(_frames, &QVideoSink::videoFrameChanged, this, &QtVideoPlayer::onFrame);
    connect(_player, &QMediaPlayer::mediaStatusChanged, this, &QtVideoPlayer::onStatus);
    connect(_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
        markFailed(message); // no effect once initialised
        emit changed();
    });
    connect(_player, &QMediaPlayer::playbackStateChanged, this, &VideoPlayer::changed);
    connect(_player, &QMediaPlayer::durationChanged, this, &VideoPlayer::changed);
    connect(_player, &QMediaPlayer::metaDataChanged, this, [this] {
        const QSize size = _player->metaData().value(QMediaMetaData::Resolution).toSize();
        if (size.isValid() && !size.isEmpty() && size != _videoSize) {
            _videoSize = size;
            emit changed();
        }
    });
    if (!_options.allowBackgroundPlayback && lifecycle) {
        connect(lifecycle, &AppLifecycle::pausedNow, this, [this] {
            if (isPlaying()) {
                _pausedInBackground = true;
                _player->pause();
            }
        });
        connect(lifecycle, &AppLifecycle::resumedNow, this, [this] {
            if (std::exchange(_pausedInBackground, false) && _player)
                _player->play();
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
    _player->setSource(_source);
    onStatus(_player->mediaStatus()); // the backend may have loaded it already
}

void QtVideoPlayer::onStatus(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        if (!isInitialized()) {
            const QSize size = _player->metaData().value(QMediaMetaData::Resolution).toSize();
            if (size.isValid() && !size.isEmpty())
                _videoSize = size;
            if (_wantsPlay)
                _player->play();
            markInitialized();
        }
        break;
    case QMediaPlayer::EndOfMedia:
        // This backend ignores setLoops(): start again by hand. Deferred, since a seek issued
        // from within this notification is lost and playback ends again at once.
        if (_looping && _wantsPlay) {
            QTimer::singleShot(0, this, [this] {
                if (_player && _looping && _wantsPlay) {
                    _player->setPosition(0);
                    _player->play();
                }
            });
        }
        break;
    case QMediaPlayer::InvalidMedia: markFailed(_player->errorString()); break;
    default: break;
    }
    emit changed();
}

void QtVideoPlayer::attachAudioOutput()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        return;
    _audio = new QAudioOutput(QMediaDevices::defaultAudioOutput(), this);
    _audio->setVolume(float(_volume));
    _player->setAudioOutput(_audio);
}

void QtVideoPlayer::onFrame(const QVideoFrame& frame)
{
    // The empty frame at the end of the media is not passed on: the picture stays while a
    // looping video starts again, and a video that ended shows its last frame.
    if (!frame.isValid())
        return;
    if (frame.size() != _videoSize && !frame.size().isEmpty()) {
        _videoSize = frame.size();
        emit changed();
    }
    _outputs.removeIf([](const QPointer<QVideoSink>& sink) { return sink.isNull(); });
    _lastFrame = frame;
    for (const QPointer<QVideoSink>& sink : std::as_const(_outputs))
        sink->setVideoFrame(frame);
    ++_framesShown;
}

void QtVideoPlayer::setLooping(bool looping)
{
    _looping = looping;
    if (_player)
        _player->setLoops(looping ? QMediaPlayer::Infinite : 1);
    emit changed();
}

void QtVideoPlayer::setVolume(double volume)
{
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_audio)
        _audio->setVolume(float(_volume));
    emit changed();
}

void QtVideoPlayer::play()
{
    if (_released)
        return;
    _wantsPlay = true;
    _pausedInBackground = false;
    if (isInitialized())
        _player->play();
}

void QtVideoPlayer::pause()
{
    if (_released)
        return;
    _wantsPlay = false;
    _pausedInBackground = false;
    _player->pause();
}

bool QtVideoPlayer::isPlaying() const
{
    return _player && _player->playbackState() == QMediaPlayer::PlayingState;
}

void QtVideoPlayer::seekTo(std::chrono::milliseconds position)
{
    if (_player)
        _player->setPosition(position.count());
}

std::chrono::milliseconds QtVideoPlayer::position() const
{
    return std::chrono::milliseconds(_player ? _player->position() : 0);
}

std::chrono::milliseconds QtVideoPlayer::duration() const
{
    return std::chrono::milliseconds(_player ? _player->duration() : 0);
}

double QtVideoPlayer::aspectRatio() const
{
    if (!_videoSize.isValid() || _videoSize.isEmpty())
        return 1.0;
    return double(_videoSize.width()) / double(_videoSize.height());
}

void QtVideoPlayer::addVideoSink(QVideoSink* sink)
{
    if (!sink || _outputs.contains(sink))
        return;
    _outputs.append(sink);
    if (_lastFrame.isValid())
        sink->setVideoFrame(_lastFrame);
}

void QtVideoPlayer::removeVideoSink(QVideoSink* sink)
{
    _outputs.removeAll(sink);
}

void QtVideoPlayer::release()
{
    if (_released)
        return;
    _released = true;
    dropProbe();
    markFailed(QStringLiteral("the player was released"));
    _outputs.clear();
    // Stopped now; deleted once control is back in the event loop, since this may run inside
    // one of the player's own signals.
    _player->disconnect(this);
    _player->stop();
    _player->setVideoSink(nullptr);
    _player->setAudioOutput(nullptr);
    _player->deleteLater();
    _player = nullptr;
    if (_audio) {
        _audio->deleteLater();
        _audio = nullptr;
    }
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
