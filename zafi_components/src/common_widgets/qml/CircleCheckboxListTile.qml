import QtQuick
import Zafi

// A row with a title and subtitle on the left and a round check box on the right. The whole row
// is the check box: a tap anywhere on it (title, subtitle or box), Space/Enter, or a screen
// reader's press or toggle action reports the flipped value once.
//
//   CircleCheckboxListTile { title: "Exercise name"; subtitle: "..."; color: App.colors.zafiNavy
//                            value: model.audioName; onChanged: checked => model.setAudioName(checked) }
Item {
    id: tile
    property string title
    property string subtitle
    property color color: App.colors.zafiNavy
    property bool value: false
    signal changed(bool value)

    implicitWidth: 300
    implicitHeight: Math.max(texts.implicitHeight, 48)

    ZafiTapArea {
        objectName: "checkboxTileTapArea"
        anchors.fill: parent
        accessibleRole: Accessible.CheckBox
        accessibleName: tile.title
        accessibleDescription: tile.subtitle
        checked: tile.value
        onActivated: tile.changed(!tile.value)

        Column {
            id: texts
            anchors.left: parent.left
            anchors.right: box.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            ZafiText {
                width: parent.width
                text: tile.title
                style: App.theme.textTheme.headlineSmall
                color: tile.color
            }
            ZafiText {
                width: parent.width
                text: tile.subtitle
                visible: text !== ""
                style: App.theme.textTheme.bodySmall
            }
        }

        Rectangle {
            id: box
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: 48
            height: 48
            radius: 24
            color: "white"
            ZafiShadow { radius: box.radius; color: "#14000000"; offsetY: 3; blur: 6 }

            Rectangle {
                id: check
                anchors.centerIn: parent
                width: 35 // a check box of 25 shown at 140 %
                height: 35
                radius: width / 2
                color: tile.value ? App.colors.successState : "transparent"
                border.width: 2.8
                border.color: tile.color
                ZafiIcon {
                    anchors.centerIn: parent
                    visible: tile.value
                    name: "assets/icon_check.svg"
                    color: "white"
                    size: 22
                }
            }
        }
    }
}
