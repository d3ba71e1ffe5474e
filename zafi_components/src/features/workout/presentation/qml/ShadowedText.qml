import QtQuick
import Zafi

// A ZafiText over a faint copy of itself shifted down by shadowOffset (the theme's
// hideDropShadow leaves the copy out).
Item {
    id: root
    property alias text: label.text
    property alias style: label.style
    property alias color: label.color
    property alias horizontalAlignment: label.horizontalAlignment
    property alias maximumLineCount: label.maximumLineCount
    property alias elide: label.elide
    property alias wrapMode: label.wrapMode
    property alias heading: label.heading
    property real shadowOffset: 1
    property color shadowColor: "#29000000"

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight
    height: label.height

    ZafiText {
        y: root.shadowOffset
        width: parent.width
        visible: !App.colors.hideDropShadow
        text: label.text
        style: label.style
        color: root.shadowColor
        horizontalAlignment: label.horizontalAlignment
        maximumLineCount: label.maximumLineCount
        elide: label.elide
        wrapMode: label.wrapMode
        Accessible.ignored: true
    }
    ZafiText {
        id: label
        width: parent.width
    }
}
