import QtQuick
import Zafi

// A loading placeholder for a row of tiles: inset 16 at the sides and followed by 24 - a bar 180 by
// 12 and, 16 below it, a row 150 high of three squares 150 by 150 (radius 20), 8 apart.
Item {
    implicitWidth: 16 + 3 * 150 + 2 * 8 + 16
    implicitHeight: 12 + 16 + 150 + 24
    width: parent ? parent.width : implicitWidth
    clip: true
    PlaceholderBox { x: 16; width: 180; height: 12 }
    Row {
        x: 16
        y: 28
        spacing: 8
        Repeater {
            model: 3
            PlaceholderBox { width: 150; height: 150; radius: 20 }
        }
    }
}
