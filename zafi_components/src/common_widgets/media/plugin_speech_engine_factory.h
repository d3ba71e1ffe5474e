#pragma once
// The desktop speech engines: Qt TextToSpeech through the media plugin, which the first engine
// (or player) loads. Without the plugin, or with no speech engine installed or no sound output,
// there is none: each refusal is logged at debug level.
#include "zafi_platform/src/media/speech_engine.h"

namespace zafi {

class PluginSpeechEngineFactory : public SpeechEngineFactory {
public:
    SpeechEngine* create(SpeechEngine::Events events, QObject* owner) override;
};

} // namespace zafi
