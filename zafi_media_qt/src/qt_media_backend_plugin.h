#pragma once
// The media plugin's instance: QPluginLoader makes it, mediaBackend() casts it to MediaBackend.
//
// Made before the first engine, it settles which of Qt Multimedia's backends the process uses,
// since Qt reads QT_MEDIA_BACKEND once, on first use: the host's choice when it made one (and that
// backend is installed), otherwise ffmpeg, the backend these players are made for. Qt's own
// default on Linux, GStreamer, crashes in its player's constructor when GStreamer's plugins are
// missing, and a backend name Qt cannot load ends the process; so without a usable backend the
// plugin makes no engines and says why (unavailableReason()).
#include "zafi_platform/src/media/media_engine.h"

#include <QObject>

namespace zafi {

class QtMediaBackendPlugin : public QObject, public MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zafi.MediaBackend/1.2") // ZafiMediaBackend_iid (moc wants the literal)
    Q_INTERFACES(zafi::MediaBackend)
public:
    QtMediaBackendPlugin();
    QString unavailableReason() const override { return _unavailable; }
    MediaEngine* createEngine(MediaEngine::Events events, bool withVideo, QObject* owner) override;
    SpeechEngine* createSpeechEngine(SpeechEngine::Events events, const QLocale& locale, QObject* owner,
                                     QString* unavailable) override;

private:
    QString _unavailable;
};

} // namespace zafi
