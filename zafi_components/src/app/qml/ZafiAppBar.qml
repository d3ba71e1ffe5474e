import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The app bar: filled with the primary colour and white content, or transparent with
// primary-coloured content when the host asks for a transparent bar.
ToolBar {
    id: bar
    property string title
    readonly property color contentColor: App.theme.appBar.iconColor
    default property alias actions: actionRow.data
    implicitHeight: 56
    background: Rectangle { color: App.theme.appBar.backgroundColor }

    Label {
        anchors.centerIn: parent
        text: bar.title
        color: bar.contentColor
        font: App.theme.appBar.titleStyle.font
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
