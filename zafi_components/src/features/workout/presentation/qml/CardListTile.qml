import QtQuick
import Zafi

// A summary row of the completion view: icon, title, value and the completed mark.
Item {
    id: tile
    property string iconPath
    property string title
    property string subtitle
    property bool isComplete: true
    height: row.height + 48 + 8

    Rectangle {
        id: box
        width: parent.width
        height: parent.height - 8
        radius: 20
        color: App.colors.sessionsItemsBackground.valid ? App.colors.sessionsItemsBackground : "white"
        ZafiShadow { radius: box.radius; color: "#29000000"; offsetX: 2; offsetY: 3; blur: 6 }
    }
    Row {
        id: row
        x: 24
        y: 24
        width: parent.width - 48
        readonly property real sixth: width / 6
        Item {
            width: row.sixth
            height: 28
            ZafiIcon { name: tile.iconPath; color: App.colors.iconsColor; size: 24; anchors.verticalCenter: parent.verticalCenter }
        }
        ZafiText {
            width: row.sixth * 4 * 3 / 5
            text: tile.title
            style: App.theme.textTheme.titleLarge
            color: App.colors.zafiNavy
            // A longer language's single word ("Körperbereich") is set smaller rather than
            // running into the value.
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 12
        }
        ZafiText {
            width: row.sixth * 4 * 2 / 5
            anchors.verticalCenter: parent.verticalCenter
            text: tile.subtitle
            style: App.theme.textTheme.bodyMedium
        }
        Item {
            width: row.sixth
            height: 28
            IconStatus { isComplete: true; size: 25; anchors.right: parent.right; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
