import QtQuick
import Zafi

// A loading placeholder for a list row: 108 high, inset 16 at the sides and followed by 12 - a
// square 80 by 80 (radius 10) and, 12 to its right, bars of 100 by 15 and 200 by 10.
Item {
    implicitWidth: 16 + 80 + 12 + 200 + 16
    implicitHeight: 108 + 12
    width: parent ? parent.width : implicitWidth
    Item {
        x: 16
        width: parent.width - 32
        height: 108
        PlaceholderBox { id: square; anchors.verticalCenter: parent.verticalCenter; width: 80; height: 80; radius: 10 }
        Column {
            anchors.left: square.right
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            PlaceholderBox { width: 100; height: 15 }
            PlaceholderBox { width: 200; height: 10 }
        }
    }
}
