/*
 * Declares an engine that is its own QObject parent for the player, output and sink, so the raw
 * pointers below need no deletes. Callers finish with dispose() and must not use the pointer once
 * the event loop has run the deletion.
 */
#pragma once
// MediaEngine over QMediaPlayer (on the backend QtMediaBackendPlugin chose).
#include "zafi_media_qt/src/frame_scaler.h"
#include "zafi_platform/src/media/media_engine.h"

#include <QObject>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace zafi {

class QtMediaEngine : public QObject, public MediaEngine {
public:
    QtMediaEngine(Events events, bool withVideo, QObject* parent);
    ~QtMediaEngine() override;

    Status status() const override;
    QString errorString() const override;
    QSize resolution() const override;
    void setSource(const QUrl& source) override;
    void play() override;
    void pause() override;
    void stop() override;
    bool isPlaying() const override;
    void setPosition(qint64 ms) override;
    qint64 position() const override;
    qint64 duration() const override;
    void setLooping(bool looping) override;
    void setFrameSize(QSize pixels) override { _frameSize = pixels; }
    bool hasAudioOutput() const override { return _audio != nullptr; }
    void setVolume(double volume) override;
    double outputVolume() const override;
    void dispose() override;

private:
    Events _events;
    QMediaPlayer* _player;
    // Null when no sound output existed at construction.
    QAudioOutput* _audio = nullptr;
    QVideoSink* _frames = nullptr;
    FrameScaler _scaler;
    // The box pictures must fit, applied from the next frame on; while empty, frames keep their
    // decoded size.
    QSize _frameSize;
    // Size of the last valid frame, kept to notice changes.
    QSize _decodedSize;
    double _volume = 1.0;
    bool _disposed = false;
};

} // namespace zafi
