import QtQuick
import Zafi

// The round close button: always leaves the module.
RoundedButton {
    icon: "assets/icon_close.svg"
    accessibleName: qsTr("Close")
    onTapped: leave.trigger()
    readonly property LeaveAction leave: LeaveAction { exitOnly: true }
}
