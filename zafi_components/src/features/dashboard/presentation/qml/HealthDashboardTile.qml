import QtQuick
import Zafi

// One dashboard tile: the feature's icon in a white circle, its title and a short description
// (the tile grows with it: a longer language takes more lines).
RoundedContainer {
    id: tile
    property string title
    property string description
    property string icon
    signal opened()

    // The list row's background; the container's own white when the theme has none.
    color: App.colors.dashboardItemsBackground
    borderRadius: 20
    height: Math.max(circle.height, texts.height) + 48
    accessibleName: title
    accessibleDescription: description
    tapAction: () => tile.opened()

    Rectangle {
        id: circle
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        width: 56
        height: 56
        radius: 28
        color: "white"
        ZafiShadow {
            radius: circle.radius
            color: "#29000000"
            offsetY: 3
            blur: 6
        }
        ZafiIcon {
            anchors.centerIn: parent
            name: tile.icon
            size: circle.width - 24
            // Tinted (source-in) only when the theme names a colour; otherwise its own colours.
            color: App.colors.dashboardIconsColor.valid ? App.colors.dashboardIconsColor : "transparent"
        }
    }
    Column {
        id: texts
        anchors.left: circle.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        ZafiText {
            width: parent.width
            text: tile.title
            style: App.theme.textTheme.headlineSmall
            color: App.colors.zafiNavy
        }
        ZafiText {
            width: parent.width
            text: tile.description
            style: App.theme.textTheme.bodyMedium
            color: App.colors.zafiGrey
        }
    }
}
