import QtQuick
import Zafi

// Leaves the module: reports the usage counters to the host and closes the view. A 48 px tap
// target around the 20 px icon, 16 from the right edge (as the Basic style pads a tool button),
// on Qt Quick's own items: the start page needs neither the Controls style nor the templates.
Item {
    id: button
    property color iconColor: "white"
    implicitWidth: 20 + 16 + 16
    implicitHeight: 48

    ZafiTapArea {
        width: 48
        height: 48
        anchors.right: parent.right
        anchors.rightMargin: 16 - (width - 20) / 2
        anchors.verticalCenter: parent.verticalCenter
        accessibleName: qsTr("Close")
        backAction: true
        focusRadius: 24
        onActivated: App.exitSDK()

        ZafiIcon {
            anchors.centerIn: parent
            name: "assets/icon_close.svg"
            color: button.iconColor
            size: 20
        }
    }
}
