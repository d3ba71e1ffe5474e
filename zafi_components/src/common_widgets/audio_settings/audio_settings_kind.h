#pragma once
// The two sets of audio settings, and reading or toggling the one a screen uses:
//
//   AudioSettings now = readAudioSettings(container, AudioSettingsKind::Prescriptions);
//   toggleAudioSetting(container, AudioSettingsKind::Workouts, &AudioSettings::timingCues);
#include "zafi_components/src/common_widgets/audio_settings/audio_settings.h"
#include "zafi_state/src/container.h"

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace zafi {

class AudioSettingsKind : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")
public:
    // Workouts: audioSettingsControllerProvider; Prescriptions:
    // prescriptionAudioSettingsControllerProvider.
    enum Value { Workouts, Prescriptions };
    Q_ENUM(Value)
};

// The set's value now (read, not watched).
[[nodiscard]] AudioSettings readAudioSettings(state::Container& container, AudioSettingsKind::Value kind);
// Flips one switch of a set (audioName, timingCues or formTips).
void toggleAudioSetting(state::Container& container, AudioSettingsKind::Value kind, bool AudioSettings::*field);
// Calls `changed` with the switch's new value each time that one switch of the set changes.
[[nodiscard]] state::Subscription listenAudioSetting(state::Container& container, AudioSettingsKind::Value kind,
                                                     bool AudioSettings::*field, std::function<void(bool)> changed);

} // namespace zafi
