#pragma once
// The part of the desktop players that needs Qt Multimedia: one media player with its sound
// and its pictures, and the speech engine (Qt TextToSpeech, which plays through Qt Multimedia). It comes from the media plugin (zafi_media_qt/, loaded by mediaBackend() in
// zafi_components/src/common_widgets/media/media_plugin.h on the first player made), so a
// process that shows no media never loads Qt Multimedia, PulseAudio and the codec libraries.
//
// Plain C++ with nothing out of line: the plugin and the module share no symbol of their own,
// whichever way the module is linked (statically into a program, or as libZafiModule.so).
//
//   MediaEngine::Events events;
//   events.statusChanged = [this](MediaEngine::Status s) { ... };
//   MediaEngine* engine = backend->createEngine(std::move(events), true, this);
//   engine->setSource(QUrl::fromLocalFile(path));
//   engine->play();
//   ...
//   engine->dispose();   // never `delete`: it may be inside one of its own events
#include "zafi_platform/src/media/speech_engine.h"

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QtPlugin>

#include <functional>

namespace zafi {

class MediaEngine {
public:
    // What the player knows of its source (QMediaPlayer::MediaStatus).
    enum class Status { NoMedia, Loading, Loaded, Stalled, Buffering, Buffered, EndOfMedia, Invalid };

    // Called on the thread the engine was made on, never after dispose().
    struct Events {
        std::function<void(Status)> statusChanged;
        std::function<void(const QString& message)> errorOccurred;
        // Playing or not, or the duration, changed.
        std::function<void()> playbackChanged;
        // The picture size the source's metadata gives, or its decoded frames have.
        std::function<void(QSize)> resolutionChanged;
        // A picture to show (no larger than setFrameSize() asks); an empty image when the source
        // ends (the player shows none then).
        std::function<void(const QImage&)> frameChanged;
    };

    [[nodiscard]] virtual Status status() const = 0;
    [[nodiscard]] virtual QString errorString() const = 0;
    // Invalid until the metadata gives it.
    [[nodiscard]] virtual QSize resolution() const = 0;

    // Opens `source` (an empty URL: none) inside the call, on this thread.
    virtual void setSource(const QUrl& source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    [[nodiscard]] virtual qint64 position() const = 0;
    [[nodiscard]] virtual qint64 duration() const = 0;
    virtual void setLooping(bool looping) = 0;
    // The largest picture shown (device pixels): frames larger are handed over scaled down to
    // fit it, aspect kept, which costs a fraction of converting them whole. Empty: as decoded.
    virtual void setFrameSize(QSize pixels) = 0;

    // An audio output is attached only when the system had an output device as the engine was
    // made (the ffmpeg backend of Qt 6.4 crashes when a player with an output plays sound and
    // there is no device).
    [[nodiscard]] virtual bool hasAudioOutput() const = 0;
    // 0.0 to 1.0; kept, and given to the output when there is one.
    virtual void setVolume(double volume) = 0;
    // The volume the audio output plays at; -1 without one.
    [[nodiscard]] virtual double outputVolume() const = 0;

    // Stops, sends no more events, and frees the engine once control is back in the event loop.
    virtual void dispose() = 0;

protected:
    ~MediaEngine() = default; // dispose() ends an engine
};

// The media plugin's entry: makes engines.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    // Why this plugin makes no engines (Qt Multimedia has no backend here that it can use);
    // empty when it makes them. Asked once, before the first engine.
    [[nodiscard]] virtual QString unavailableReason() const = 0;
    // `withVideo`: frames are decoded and given to events.frameChanged. The engine is a child of
    // `owner`: dispose() frees it sooner, `owner`'s end at the latest.
    [[nodiscard]] virtual MediaEngine* createEngine(MediaEngine::Events events, bool withVideo, QObject* owner) = 0;
    // A speech engine speaking in `locale`, a child of `owner`; null, with the reason in
    // `unavailable`, when this system has none (no speech engine installed, no sound output).
    [[nodiscard]] virtual SpeechEngine* createSpeechEngine(SpeechEngine::Events events, const QLocale& locale, QObject* owner,
                                                           QString* unavailable) = 0;
};

} // namespace zafi

#define ZafiMediaBackend_iid "org.zafi.MediaBackend/1.3"
Q_DECLARE_INTERFACE(zafi::MediaBackend, ZafiMediaBackend_iid)
