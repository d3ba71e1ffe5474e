import QtQuick
import Zafi

// The drop shadow of a rounded item, drawn from an image made by the "shadow" image provider.
// Put it inside the item that casts it; it fills that item and lies behind it:
//
//   Rectangle { radius: 20; ZafiShadow { radius: 20; color: "#29000000"; offsetX: 2; offsetY: 3; blur: 6 } }
//
// Every shadow of the module goes through here, so the theme's hideDropShadow switches all of
// them off in one place (`hidden` switches off one).
Item {
    id: shadow
    objectName: "zafiShadow"
    property real radius: 0
    property color color: "#29000000"
    property real offsetX: 0
    property real offsetY: 0
    property real blur: 0
    property real spread: 0
    property bool hidden: false
    // Whether the shadow shows (false when hidden, when the theme hides shadows or when it has
    // nothing to draw).
    readonly property bool shown: !hidden && !App.colors.hideDropShadow && color.a > 0
                                  && width >= 1 && height >= 1

    anchors.fill: parent
    z: -1

    Image {
        id: image
        visible: shadow.shown
        x: (shadow.width - implicitWidth) / 2 + shadow.offsetX
        y: (shadow.height - implicitHeight) / 2 + shadow.offsetY
        smooth: true
        source: shadow.shown
                ? "image://shadow/" + Math.round(shadow.width) + "x" + Math.round(shadow.height)
                  + "?radius=" + Math.min(shadow.radius, Math.min(shadow.width, shadow.height) / 2).toFixed(1)
                  + "&blur=" + shadow.blur + "&spread=" + shadow.spread
                  + "&color=" + shadow.color.toString().substring(1)
                : ""
    }
}
