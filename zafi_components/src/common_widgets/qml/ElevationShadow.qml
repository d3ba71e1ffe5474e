import QtQuick
import Zafi

// The shadow of a surface raised by `elevation` (0: none), for cards, buttons and bars.
ZafiShadow {
    property real elevation: 0
    color: "#40000000"
    offsetY: elevation / 2
    blur: elevation * 1.5
    hidden: elevation <= 0
}
