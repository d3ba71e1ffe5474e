import QtQuick
import Zafi

// One flagged body segment: its name and a raised square in the colour of its status (which a
// screen reader hears as a word with the name: "Hips, status red").
RoundedContainer {
    id: row
    objectName: "bodyFlagRow"
    property string label
    property color statusColor
    property string statusWord
    property bool shaded: false

    borderRadius: 10
    color: shaded ? App.colors.zafiBeige : null
    height: Math.max(labelText.height, square.height) + 32
    accessibleName: label

    ZafiText {
        id: labelText
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: square.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: row.label
        accessibleName: qsTr("%1, status %2").arg(row.label).arg(row.statusWord)
        style: App.theme.textTheme.bodyLarge
        color: App.colors.zafiNavy
    }
    Rectangle {
        id: square
        objectName: "statusSquare"
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 26
        height: 26
        radius: 5
        color: row.statusColor
        ZafiShadow { radius: 5; color: "white"; offsetY: -4; blur: 4 }
        ZafiShadow { radius: 5; color: "#BDBDBD"; offsetY: 4; blur: 4 } // grey 400
    }
}
