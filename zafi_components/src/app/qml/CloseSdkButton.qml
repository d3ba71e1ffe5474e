import QtQuick
import QtQuick.Templates as T
import Zafi

// Leaves the module: reports the usage counters to the host and closes the view. A template tool
// button (padded as the Basic style pads one) with its own content: no Controls style needed.
Item {
    id: button
    property color iconColor: "white"
    implicitWidth: 20 + 16 + 16
    implicitHeight: 48

    T.ToolButton {
        id: tool
        padding: 6
        width: 48
        height: 48
        anchors.right: parent.right
        anchors.rightMargin: 16 - (width - 20) / 2
        anchors.verticalCenter: parent.verticalCenter
        Accessible.name: qsTr("Close")
        Accessible.ignored: AccessibleLayer.covered
        Accessible.onPressAction: App.exitSDK()
        readonly property bool backAction: true
        Keys.onReturnPressed: App.exitSDK()
        Keys.onEnterPressed: App.exitSDK()
        display: T.AbstractButton.IconOnly
        text: qsTr("Close")
        onClicked: App.exitSDK()
        contentItem: Item {
            ZafiIcon {
                anchors.centerIn: parent
                name: "assets/icon_close.svg"
                color: button.iconColor
                size: 20
            }
        }
        background: Item { FocusRing { shown: tool.visualFocus; radius: 24 } }
    }
}
