import QtQuick
import Zafi

// The round back button: closes the current page, or leaves the module when this page was the
// first one when it was built.
RoundedButton {
    icon: "assets/icon_arrow_back.svg"
    accessibleName: qsTr("Back")
    onTapped: leave.trigger()
    readonly property LeaveAction leave: LeaveAction {}
}
