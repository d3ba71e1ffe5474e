import QtQuick
import Zafi

// The prescriptions' audio settings (prescriptionAudioSettingsControllerProvider). onConfirm: the
// confirm button.
AudioSettingsView {
    kind: AudioSettingsKind.Prescriptions
    explanation: qsTr("Select the types of audio you'd like to hear during each exercise.")
    confirmText: qsTr("CONFIRM")
}
