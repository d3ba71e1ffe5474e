import QtQuick
import Zafi

// The prescriptions' audio settings (prescriptionAudioSettingsControllerProvider). onConfirm: the
// confirm button.
AudioSettingsView {
    kind: AudioSettingsKind.Prescriptions
    explanation: "Select the types of audio you'd like to hear during each exercise."
    confirmText: "CONFIRM"
}
