/*
 * Makes a QtMediaEngine for each request; the given owner becomes its QObject parent.
 */
#include "zafi_media_qt/src/qt_media_backend_plugin.h"

#include "zafi_media_qt/src/qt_media_engine.h"

namespace zafi {

MediaEngine* QtMediaBackendPlugin::createEngine(MediaEngine::Events events, bool withVideo, QObject* owner)
{
    return new QtMediaEngine(std::move(events), withVideo, owner);
}

} // namespace zafi
