#pragma once
// The prescriptions' audio settings (the prescription player and
// PrescriptionAudioSettingsContent), kept for as long as the module runs, apart from the
// workouts' ones.
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_notifier.h"

namespace zafi {

class PrescriptionAudioSettingsController : public AudioSettingsNotifier { };

inline const auto prescriptionAudioSettingsControllerProvider =
    state::NotifierProvider<PrescriptionAudioSettingsController>::keepAlive("prescriptionAudioSettingsControllerProvider");

} // namespace zafi
