import QtQuick
import Zafi

// The info/clock button: shows or hides the instructions (and stops or restarts the count-down).
RoundedButton {
    property var engine: null
    hideShadow: App.colors.hideDropShadow
    icon: engine && engine.showCues ? "assets/clock_icon.svg" : "assets/icon_info.svg"
    accessibleName: engine && engine.showCues ? qsTr("Show the count-down") : qsTr("Show the instructions")
    onTapped: engine.tapInfo()
}
