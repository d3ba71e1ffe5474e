import QtQuick
import Zafi

// The middle row of the completion dialogs: white tabs at both edges and, between them, the
// assessment's video or the series' picture with the completion mark at its top-right corner.
Item {
    id: row
    default property alias media: frame.data
    implicitHeight: 273 + 16

    Rectangle {
        id: leftTab
        anchors.verticalCenter: parent.verticalCenter
        x: -20
        width: 45
        height: 265
        radius: 20
        color: "white"
        ZafiShadow { radius: 20; color: "#29000000"; offsetX: 2; offsetY: 3; blur: 6 }
    }
    Rectangle {
        id: rightTab
        anchors.verticalCenter: parent.verticalCenter
        x: row.width - 25
        width: 45
        height: 265
        radius: 20
        color: "white"
        ZafiShadow { radius: 20; color: "#29000000"; offsetX: 2; offsetY: 3; blur: 6 }
    }
    RoundedContainer {
        anchors.centerIn: parent
        width: 285 + 16
        height: 273 + 16
        Item {
            id: frame
            x: 8
            y: 8
            width: 285
            height: 273
            clip: true
        }
    }
    IconStatus {
        size: 35
        x: row.width / 2 + (285 + 16) / 2 - size * 0.75
        y: -size / 4
    }
}
