import QtQuick
import Zafi

// The sound button: pauses and opens the audio settings of the engine's set.
RoundedButton {
    property var engine: null
    hideShadow: App.colors.hideDropShadow
    icon: "assets/icon_sound.svg"
    accessibleName: qsTr("Audio settings")
    onTapped: engine.tapSound()
}
