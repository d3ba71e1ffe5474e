#pragma once
// The media plugin's instance: QPluginLoader makes it, mediaBackend() casts it to MediaBackend.
#include "zafi_platform/src/media/media_engine.h"

#include <QObject>

namespace zafi {

class QtMediaBackendPlugin : public QObject, public MediaBackend {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.zafi.MediaBackend/1.0") // ZafiMediaBackend_iid (moc wants the literal)
    Q_INTERFACES(zafi::MediaBackend)
public:
    MediaEngine* createEngine(MediaEngine::Events events, bool withVideo, QObject* owner) override;
};

} // namespace zafi
