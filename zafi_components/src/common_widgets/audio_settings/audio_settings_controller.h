#pragma once
// The workouts' audio settings (the workout exercise screen and AudioSettingsContent), kept for
// as long as the module runs.
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_notifier.h"

namespace zafi {

class AudioSettingsController : public AudioSettingsNotifier { };

inline const auto audioSettingsControllerProvider =
    state::NotifierProvider<AudioSettingsController>::keepAlive("audioSettingsControllerProvider");

} // namespace zafi
