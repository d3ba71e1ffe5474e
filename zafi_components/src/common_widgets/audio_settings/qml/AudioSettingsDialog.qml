import QtQuick
import Zafi

// The dialog route "audio-settings" (AudioSettingsDialog::route(kind) in C++): one set's view in
// the common dialog frame. Closes with "confirm" from the view's button, false from the frame's
// close button; the player that opened it treats both alike.
ZafiDialog {
    id: dialog
    property int kind: AudioSettingsKind.Workouts
    dialogTitle: qsTr("Audio Settings")

    Loader {
        width: parent.width
        sourceComponent: dialog.kind === AudioSettingsKind.Prescriptions ? prescriptionView : workoutView
    }
    Component {
        id: workoutView
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        AudioSettingsContent { onConfirm: dialog.close("confirm") } // qmllint disable unqualified
    }
    Component {
        id: prescriptionView
        PrescriptionAudioSettingsContent { onConfirm: dialog.close("confirm") } // qmllint disable unqualified
    }
}
