import QtQuick
import Zafi

// Where the keyboard is: a navy ring with a thin white edge inside it (so that it shows on light
// and dark surfaces alike), filling the control it lies in, drawn over its content. Shown only
// while `shown`: the control has the focus Tab gave it (a tap never shows it).
//
//   FocusRing { shown: area.activeFocus; radius: 20 }
Rectangle {
    objectName: "focusRing"
    property bool shown: false
    anchors.fill: parent
    z: 100
    visible: shown
    color: "transparent"
    border.width: 3
    border.color: App.colors.zafiNavy
    Rectangle {
        anchors.fill: parent
        anchors.margins: 3
        radius: Math.max(0, parent.radius - 3)
        color: "transparent"
        border.width: 1
        border.color: "white"
    }
}
