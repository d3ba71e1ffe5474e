import QtQuick
import Zafi

// A white round button holding a tinted SVG picture, with a drop shadow.
//
//   RoundedButton { icon: "assets/icon_sound.svg"; iconColor: App.colors.iconsColor
//                   accessibleName: "Sound"; onTapped: ... }
//
// doubleTapAction (a function, optional): with it, a single tap is reported only once the time
// for a second tap has passed, and a double tap runs the action instead.
//
// A screen reader's press and Space/Enter count as a tap. accessibleActionName (optional) gives
// screen readers one more action, reported as accessibleAction(). Buttons named "Back" or "Close" (in
// the user's language) are the page's (or dialog's) back action that Escape presses (backAction).
Item {
    id: button
    property string icon
    property color iconColor: App.colors.iconsColor
    property bool hideShadow: false
    property real size: 35
    property real padding: 8
    property var doubleTapAction: null
    property string accessibleName
    property string accessibleActionName
    property bool backAction: accessibleName === qsTr("Back") || accessibleName === qsTr("Close")
    signal tapped()
    signal accessibleAction()

    width: size
    height: size
    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: "white"
        ZafiShadow {
            radius: circle.radius
            color: "#14000000"
            offsetY: 3
            blur: 6
            hidden: button.hideShadow
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: "#1F000000"
            visible: mouse.pressed
        }
        ZafiIcon {
            anchors.centerIn: parent
            name: button.icon
            color: button.iconColor
            size: Math.max(1, button.size - 2 * button.padding)
        }
    }

    ZafiTapArea {
        id: mouse
        anchors.fill: parent
        accessibleName: button.accessibleName
        accessibleActionName: button.accessibleActionName
        onAccessibleActionTriggered: button.accessibleAction()
        backAction: button.backAction
        focusRadius: width / 2
        onActivated: {
            if (typeof button.doubleTapAction !== "function")
                button.tapped()
            else if (!secondTap.running)
                secondTap.start()
        }
        onDoubleClicked: {
            const action = button.doubleTapAction
            if (typeof action !== "function") {
                button.tapped() // two quick taps without a double-tap action are two taps
                return
            }
            secondTap.stop()
            action()
        }
    }
    Timer {
        id: secondTap
        interval: 300
        onTriggered: button.tapped()
    }
}
