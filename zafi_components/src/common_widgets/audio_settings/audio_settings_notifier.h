#pragma once
// What both audio-settings holders do: start with everything on, and toggle one switch at a
// time (the setters take no value: each call flips its switch).
#include "zafi_components/src/common_widgets/audio_settings/audio_settings.h"
#include "zafi_state/src/container.h"

namespace zafi {

class AudioSettingsNotifier : public state::Notifier<AudioSettings> {
public:
    void setAudioName() { setState(state().copyWith(!state().audioName)); }
    void setTimingCues() { setState(state().copyWith({}, !state().timingCues)); }
    void setFormTips() { setState(state().copyWith({}, {}, !state().formTips)); }

protected:
    AudioSettings build() override { return AudioSettings{}; }
};

} // namespace zafi
