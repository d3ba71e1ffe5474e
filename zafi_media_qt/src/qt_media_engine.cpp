/*
 * Plays one medium through a QMediaPlayer and passes its signals on to the callbacks in _events,
 * each of which may be unset. With video, frames arrive at a sink, are shrunk by _scaler to
 * _frameSize and go out as pictures. Player, audio output and sink are children of the engine and
 * die with it. dispose() ends its use: it cuts the signals, stops the player and schedules the
 * deletion, after which source, playback and position calls do nothing.
 */
#include "zafi_media_qt/src/qt_media_engine.h"

#include <QAudioDevice>
#include <QCoreApplication>
#include <QAudioOutput>
#include <QMediaDevices>
#include <QMediaMetaData>
#include <QMediaPlayer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QTimer>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <utility>

namespace zafi {

namespace {

MediaEngine::Status statusOf(QMediaPlayer::MediaStatus status)
{
    switch (status) {
    case QMediaPlayer::NoMedia: return MediaEngine::Status::NoMedia;
    case QMediaPlayer::LoadingMedia: return MediaEngine::Status::Loading;
    case QMediaPlayer::LoadedMedia: return MediaEngine::Status::Loaded;
    case QMediaPlayer::StalledMedia: return MediaEngine::Status::Stalled;
    case QMediaPlayer::BufferingMedia: return MediaEngine::Status::Buffering;
    case QMediaPlayer::BufferedMedia: return MediaEngine::Status::Buffered;
    case QMediaPlayer::EndOfMedia: return MediaEngine::Status::EndOfMedia;
    case QMediaPlayer::InvalidMedia: return MediaEngine::Status::Invalid;
    }
    // Reached only by a value outside the cases above, since the switch has no default.
    return MediaEngine::Status::NoMedia;
}

// The backend decodes on threads of its own; glibc keeps what they freed in its per-thread
// arenas after the player is gone (measured: RSS up 8 MiB over 20 exercises played one after
// the other while the live heap back on the list stayed flat). A second after the last player
// of a while is freed, and its threads with it, that memory is handed back to the system.
void trimWhenPlayersAreGone()
{
#ifdef __GLIBC__
    static QTimer* timer = nullptr;
    if (!QCoreApplication::instance())
        return; // the process is ending
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(1000);
        QObject::connect(timer, &QTimer::timeout, [] { malloc_trim(0); });
        // The application owns the timer, so the pointer is cleared when it goes; an application
        // created later then gets a timer of its own.
        QObject::connect(timer, &QObject::destroyed, [] { timer = nullptr; });
    }
    // Starting a running timer begins its second anew: engines destroyed at 0 ms and 600 ms lead
    // to a single trim at about 1600 ms.
    timer->start();
#endif
}

} // namespace

QtMediaEngine::QtMediaEngine(Events events, bool withVideo, QObject* parent)
    : QObject(parent), _events(std::move(events)), _player(new QMediaPlayer(this))
{
    // Looked up once, here: without an output at this moment _audio stays null for the engine's
    // life and the medium plays silently.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        _audio = new QAudioOutput(QMediaDevices::defaultAudioOutput(), this);
        _audio->setVolume(float(_volume));
        _player->setAudioOutput(_audio);
    }
    if (withVideo) {
        _frames = new QVideoSink(this);
        _player->setVideoSink(_frames);
        connect(_frames, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            // The size is announced before the first picture that has it, and again only when it
            // changes. An invalid frame leaves the size alone and still goes out below, as a null
            // picture.
            if (frame.isValid() && frame.size() != _decodedSize) {
                _decodedSize = frame.size();
                if (_events.resolutionChanged)
                    _events.resolutionChanged(_decodedSize);
            }
            if (_events.frameChanged)
                _events.frameChanged(_scaler.picture(frame, _frameSize));
        });
    }
    connect(_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (_events.statusChanged)
            _events.statusChanged(statusOf(status));
    });
    connect(_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString& message) {
        if (_events.errorOccurred)
            _events.errorOccurred(message);
    });
    // Carries no values; the receiver reads them back through isPlaying(), position() and
    // duration().
    const auto playbackChanged = [this] {
        if (_events.playbackChanged)
            _events.playbackChanged();
    };
    connect(_player, &QMediaPlayer::playbackStateChanged, this, playbackChanged);
    connect(_player, &QMediaPlayer::durationChanged, this, playbackChanged);
    // A second source of resolutionChanged beside the frames, and the only one without video. Its
    // size is invalid while the metadata holds no resolution.
    connect(_player, &QMediaPlayer::metaDataChanged, this, [this] {
        if (_events.resolutionChanged)
            _events.resolutionChanged(resolution());
    });
}

QtMediaEngine::~QtMediaEngine()
{
    // The player still exists here, as QObject's destructor deletes the children after this body.
    // The timer's delay leaves time for that.
    trimWhenPlayersAreGone();
}

MediaEngine::Status QtMediaEngine::status() const
{
    return statusOf(_player->mediaStatus());
}

QString QtMediaEngine::errorString() const
{
    return _player->errorString();
}

QSize QtMediaEngine::resolution() const
{
    return _player->metaData().value(QMediaMetaData::Resolution).toSize();
}

void QtMediaEngine::setSource(const QUrl& source)
{
    if (!_disposed)
        _player->setSource(source);
}

void QtMediaEngine::play()
{
    if (!_disposed)
        _player->play();
}

void QtMediaEngine::pause()
{
    if (!_disposed)
        _player->pause();
}

void QtMediaEngine::stop()
{
    if (!_disposed)
        _player->stop();
}

bool QtMediaEngine::isPlaying() const
{
    return !_disposed && _player->playbackState() == QMediaPlayer::PlayingState;
}

void QtMediaEngine::setPosition(qint64 ms)
{
    if (!_disposed)
        _player->setPosition(ms);
}

qint64 QtMediaEngine::position() const
{
    return _disposed ? 0 : _player->position();
}

qint64 QtMediaEngine::duration() const
{
    return _disposed ? 0 : _player->duration();
}

void QtMediaEngine::setLooping(bool looping)
{
    // The number counts plays in total, so 1 means once through with no repeat.
    if (!_disposed)
        _player->setLoops(looping ? QMediaPlayer::Infinite : 1);
}

void QtMediaEngine::setVolume(double volume)
{
    // Out-of-range values are pulled in: 1.7 becomes 1.0 and -0.2 becomes 0.0.
    _volume = std::clamp(volume, 0.0, 1.0);
    if (_audio)
        _audio->setVolume(float(_volume));
}

double QtMediaEngine::outputVolume() const
{
    // -1 lies outside the volume range and tells "no output" apart from a muted one at 0.
    return _audio ? double(_audio->volume()) : -1.0;
}

void QtMediaEngine::dispose()
{
    // The flag is set before anything else, so a second or nested call returns at once.
    if (std::exchange(_disposed, true))
        return;
    // Signals are cut before stop(), whose state changes would otherwise reach the callbacks of an
    // owner that has let go.
    _player->disconnect(this);
    if (_frames)
        _frames->disconnect(this);
    _player->stop();
    _player->setVideoSink(nullptr);
    _player->setAudioOutput(nullptr);
    // Deferred, so dispose() may be called from inside one of the engine's own callbacks.
    deleteLater(); // the player, its output and sink with it
}

} // namespace zafi
