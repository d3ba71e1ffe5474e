import QtQuick
import Zafi

// A loading placeholder for a title: a bar titleWidth wide and 24 high, 8 below it a bar 100 by 12,
// inset 16 at the sides. Shown in white; a ZafiSheen around it animates it.
Item {
    id: placeholder
    property real titleWidth: 200
    implicitWidth: titleWidth + 32
    implicitHeight: 44
    PlaceholderBox { x: 16; width: placeholder.titleWidth; height: 24 }
    PlaceholderBox { x: 16; y: 32; width: 100; height: 12 }
}
