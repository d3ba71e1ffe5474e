import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The module's buttons in the application theme: "filled" (raised), "outlined" or "text".
// 300 by 50, narrower when its parent is narrower; corner radius from the theme.
//
//   ZafiButton { text: "GET STARTED"; onClicked: ... }
//   ZafiButton { kind: "text"; text: "Leave Anyway"; textColor: App.colors.assessments }
//
// color / textColor (unset: the theme's) replace the background and label colours while enabled.
// Like every control of the module it is pressed by a tap, Space, Enter or a screen reader's press
// action; `backAction: true` makes it the one Escape presses (a dialog's way out).
Button {
    id: button
    property string kind: "filled"
    property color color
    property color textColor
    readonly property var buttonStyle: kind === "outlined" ? App.theme.outlinedButton
                                       : kind === "text" ? App.theme.textButton : App.theme.filledButton
    readonly property color currentBackground: !enabled ? buttonStyle.disabledBackground
                                               : color.valid ? color : buttonStyle.background
    readonly property color currentForeground: !enabled ? buttonStyle.disabledForeground
                                               : textColor.valid ? textColor : buttonStyle.foreground

    implicitWidth: buttonStyle.fixedSize.width
    implicitHeight: buttonStyle.fixedSize.height
    width: parent ? Math.min(implicitWidth, parent.width) : implicitWidth
    padding: 8
    property bool backAction: false
    Accessible.name: text
    Accessible.ignored: !visible || AccessibleLayer.covered
    Accessible.onPressAction: if (button.enabled) button.clicked()
    Keys.onReturnPressed: event => { button.clicked(); event.accepted = true }
    Keys.onEnterPressed: event => { button.clicked(); event.accepted = true }

    contentItem: ZafiText {
        exposed: false
        text: button.text
        style: button.buttonStyle.labelStyle
        color: button.currentForeground
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.NoWrap
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: Math.min(button.buttonStyle.radius, height / 2)
        color: button.currentBackground
        border.width: button.buttonStyle.borderWidth
        border.color: button.enabled ? button.buttonStyle.borderColor : button.buttonStyle.disabledForeground
        ElevationShadow {
            radius: parent.radius
            elevation: button.enabled && button.kind === "filled" ? button.buttonStyle.elevation : 0
        }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.kind === "filled" ? "#29FFFFFF" : Qt.rgba(button.currentForeground.r, button.currentForeground.g, button.currentForeground.b, 0.12)
            visible: button.pressed
        }
        FocusRing { shown: button.visualFocus; radius: parent.radius }
    }
}
