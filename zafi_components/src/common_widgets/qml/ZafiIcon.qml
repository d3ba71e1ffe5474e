import QtQuick

// An SVG icon of the module's assets, tinted with one colour.
Image {
    id: icon
    property string name            // e.g. "assets/icon_close.svg"
    property color color: "transparent"
    property int size: 24
    width: size
    height: size
    sourceSize: Qt.size(size, size)
    fillMode: Image.PreserveAspectFit
    source: name === "" ? "" : "image://icon/" + name
            + (color.a > 0 ? "?color=" + color.toString().substring(1) : "")
}
