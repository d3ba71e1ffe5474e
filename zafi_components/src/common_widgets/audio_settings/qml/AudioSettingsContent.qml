import QtQuick
import Zafi

// The workouts' audio settings (audioSettingsControllerProvider). onConfirm: the confirm button.
AudioSettingsView {
    kind: AudioSettingsKind.Workouts
    explanation: qsTr("Select the types of audio you\u2019d like to hear during each exercise.")
    confirmText: qsTr("Confirm")
}
