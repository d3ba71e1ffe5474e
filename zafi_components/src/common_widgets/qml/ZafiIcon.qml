import QtQuick

// An SVG icon of the module's assets, tinted with one colour.
Image {
    id: icon
    property string name            // e.g. "assets/icon_close.svg"
    property color color: "transparent"
    property int size: 24
    width: size
    height: size
    // Qt 6.4's qmllint refuses Qt.size() for sourceSize (QSizeF to QSize); QML converts it, and
    // one size value keeps one reload per change.
    sourceSize: Qt.size(size, size) // qmllint disable type
    fillMode: Image.PreserveAspectFit
    source: name === "" ? "" : "image://icon/" + name
            + (color.a > 0 ? "?color=" + color.toString().substring(1) : "")
}
