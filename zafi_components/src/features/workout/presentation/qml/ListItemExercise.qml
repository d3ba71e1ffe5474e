import QtQuick
import Zafi

// An exercise row of the overview: its image, its name and an info button.
Item {
    id: row
    property string title
    property string imageUrl
    property var pressAction: null
    height: 80

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 10
        color: App.colors.sessionsItemsBackground.valid ? App.colors.sessionsItemsBackground : "white"
        ZafiShadow { radius: box.radius; color: "#29000000"; offsetX: 0; offsetY: 3; blur: 6 }
    }
    CachedImage {
        x: 8
        y: 8
        width: 64
        height: 64
        imageUrl: row.imageUrl
        radius: 10
    }
    ZafiText {
        x: 80
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 80 - info.width - 8
        text: row.title
        style: App.theme.textTheme.titleSmall
        color: App.colors.zafiNavy
    }
    RoundedButton {
        id: info
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        icon: "assets/icon_info.svg"
        hideShadow: true
        accessibleName: qsTr("About %1").arg(row.title)
        onTapped: {
            const action = row.pressAction
            if (typeof action === "function")
                action()
        }
    }
}
