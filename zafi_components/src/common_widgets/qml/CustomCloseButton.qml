import QtQuick
import Zafi

// The round close button: always leaves the module.
RoundedButton {
    icon: "assets/icon_close.svg"
    accessibleName: "Close"
    onTapped: leave.trigger()
    LeaveAction { id: leave; exitOnly: true }
}
