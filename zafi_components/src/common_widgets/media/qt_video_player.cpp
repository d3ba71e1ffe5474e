#include "zafi_components/src/common_widgets/media/qt_video_player.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QGuiApplication>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace zafi {

QtVideoPlayer::QtVideoPlayer(const QUrl& source, const VideoPlayerOptions& options, QObject* parent)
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
    if (!_options.allowBackgroundPlayback && qGuiApp)
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &QtVideoPlayer::onApplicationState);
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
    case QMediaPlayer::InvalidMedia:
        markFailed(_player->errorString());
        break;
    default:
        break;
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
    if (frame.isValid() && frame.size() != _videoSize && !frame.size().isEmpty()) {
        _videoSize = frame.size();
        emit changed();
    }
    _outputs.removeIf([](const QPointer<QVideoSink>& sink) { return sink.isNull(); });
    for (const QPointer<QVideoSink>& sink : std::as_const(_outputs))
        sink->setVideoFrame(frame);
    if (frame.isValid())
        ++_framesShown;
}

void QtVideoPlayer::onApplicationState(Qt::ApplicationState state)
{
    if (_released)
        return;
    const bool background = state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
    if (background && isPlaying()) {
        _pausedInBackground = true;
        _player->pause();
    } else if (state == Qt::ApplicationActive && _pausedInBackground) {
        _pausedInBackground = false;
        _player->play();
    }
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

bool QtVideoPlayer::isPlaying() const { return _player && _player->playbackState() == QMediaPlayer::PlayingState; }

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
    if (_frames && _frames->videoFrame().isValid())
        sink->setVideoFrame(_frames->videoFrame());
}

void QtVideoPlayer::removeVideoSink(QVideoSink* sink) { _outputs.removeAll(sink); }

void QtVideoPlayer::release()
{
    if (_released)
        return;
    _released = true;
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

std::shared_ptr<VideoPlayer> QtVideoPlayerFactory::create(const QUrl& source, const VideoPlayerOptions& options)
{
    return std::shared_ptr<VideoPlayer>(new QtVideoPlayer(source, options), [](VideoPlayer* player) {
        player->release();
        player->deleteLater();
    });
}

} // namespace zafi
