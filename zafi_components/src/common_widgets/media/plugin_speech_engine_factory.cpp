/*
 * Passes a speech engine request on to the media plugin's backend; a null result, from a missing
 * plugin or a backend that makes no engine, is a normal outcome that the caller has to check for.
 */
#include "zafi_components/src/common_widgets/media/plugin_speech_engine_factory.h"

#include "zafi_components/src/common_widgets/media/media_plugin.h"
#include "zafi_components/src/components_logging.h"

namespace zafi {

SpeechEngine* PluginSpeechEngineFactory::create(SpeechEngine::Events events, QObject* owner)
{
    MediaBackend* backend = mediaBackend();
    if (!backend) {
        qCDebug(lcComponents) << "speech: no engine, the media plugin is missing:" << mediaBackendError();
        return nullptr;
    }
    QString unavailable;
    SpeechEngine* engine = backend->createSpeechEngine(std::move(events), locale(), owner, &unavailable);
    if (!engine)
        qCDebug(lcComponents) << "speech: no engine:" << unavailable;
    return engine;
}

} // namespace zafi
