/*
 * Routes reading, toggling and listening to one of two separate providers by kind. A kind other
 * than Prescriptions falls through to the workouts' set. Callers name a switch by member pointer,
 * which toggling maps to a notifier setter and listening uses to select the field.
 */
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"

#include "zafi_components/src/common_widgets/audio_settings/audio_settings_controller.h"
#include "zafi_components/src/common_widgets/audio_settings/prescription_audio_settings_controller.h"

namespace zafi {

AudioSettings readAudioSettings(state::Container& container, AudioSettingsKind::Value kind)
{
    if (kind == AudioSettingsKind::Prescriptions)
        return container.read(prescriptionAudioSettingsControllerProvider);
    return container.read(audioSettingsControllerProvider);
}

namespace {
void toggle(AudioSettingsNotifier& n, bool AudioSettings::*field)
{
    // The notifier's setters take no value, so the pointer only picks which one to call; a pointer
    // matching none of the three changes nothing.
    if (field == &AudioSettings::audioName)
        n.setAudioName();
    else if (field == &AudioSettings::timingCues)
        n.setTimingCues();
    else if (field == &AudioSettings::formTips)
        n.setFormTips();
}
} // namespace

void toggleAudioSetting(state::Container& container, AudioSettingsKind::Value kind, bool AudioSettings::*field)
{
    if (kind == AudioSettingsKind::Prescriptions)
        toggle(container.notifier(prescriptionAudioSettingsControllerProvider), field);
    else
        toggle(container.notifier(audioSettingsControllerProvider), field);
}

state::Subscription listenAudioSetting(state::Container& container, AudioSettingsKind::Value kind, bool AudioSettings::*field,
                                       std::function<void(bool)> changed)
{
    // Selecting one field keeps the listener quiet when another switch flips. The lambdas below
    // hold their own copy of the callback, since they outlive this call.
    auto select = [field](const AudioSettings& s) { return s.*field; };
    if (kind == AudioSettingsKind::Prescriptions)
        return container.listen(prescriptionAudioSettingsControllerProvider.select(select),
                                [changed](const bool& value) { changed(value); });
    return container.listen(audioSettingsControllerProvider.select(select), [changed](const bool& value) { changed(value); });
}

} // namespace zafi
