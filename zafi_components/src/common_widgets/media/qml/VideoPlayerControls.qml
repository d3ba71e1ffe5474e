import QtQuick
import Zafi

// The player's controls: previous, play/pause and next on a rounded bar 125 high, as wide as
// its parent, with 16 above and below.
//   VideoPlayerControls {
//       isPlaying: engine.running
//       onTapPrevious: engine.restartExercise()
//       doubleTapPrevious: page.canGoBack ? function() { page.goBack() } : null
//       onTapPlay: engine.togglePlay()
//       onTapForward: engine.skip()
//   }
// With doubleTapPrevious a function, a second tap on "previous" within the double-click
// interval calls it instead of tapPrevious; without it every tap is a tapPrevious at once.
Item {
    id: controls
    property bool isPlaying: false
    property var doubleTapPrevious: null
    signal tapPrevious()
    signal tapPlay()
    signal tapForward()

    readonly property bool hideShadow: App.colors.hideDropShadow
    width: parent ? parent.width : implicitWidth
    implicitWidth: 250
    implicitHeight: 125 + 2 * 16

    // A blurred shadow drawn as a few translucent layers (no shader effects offscreen).
    component SoftShadow: Item {
        id: shadow
        property real radius
        property color color
        property real dx
        property real dy
        property real blur
        Repeater {
            model: 4
            Rectangle {
                required property int index
                readonly property real spread: shadow.blur * ((index + 1) / 4 - 0.5)
                x: shadow.dx - spread
                y: shadow.dy - spread
                width: shadow.width + 2 * spread
                height: shadow.height + 2 * spread
                radius: Math.max(0, shadow.radius + spread)
                color: Qt.rgba(shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a / 4)
            }
        }
    }

    // A white round button with a tinted picture.
    component ControlButton: Item {
        id: button
        property string iconName
        property real size: 35
        property real padding: 8
        property bool doubleTapEnabled: false
        signal tapped()
        signal doubleTapped()
        width: size
        height: size
        Accessible.role: Accessible.Button
        Accessible.onPressAction: button.tapped()

        SoftShadow {
            anchors.fill: parent
            visible: !controls.hideShadow
            radius: width / 2
            color: "#14000000"
            dx: 0
            dy: 3
            blur: 6
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: handler.pressed ? "#EEEEEE" : "white"
        }
        ZafiIcon {
            anchors.centerIn: parent
            name: button.iconName
            color: App.colors.iconsColor
            size: button.size - 2 * button.padding
        }
        Timer {
            id: pending
            interval: Qt.styleHints.mouseDoubleClickInterval
            onTriggered: button.tapped()
        }
        TapHandler {
            id: handler
            onTapped: {
                if (!button.doubleTapEnabled) {
                    button.tapped()
                } else if (pending.running) {
                    pending.stop()
                    button.doubleTapped()
                } else {
                    pending.start()
                }
            }
        }
    }

    SoftShadow {
        anchors.fill: bar
        visible: !controls.hideShadow
        radius: bar.radius
        color: "#29000000"
        dx: 2
        dy: 3
        blur: 6
    }
    Rectangle {
        id: bar
        y: 16
        width: parent.width
        height: 125
        radius: 20
        color: App.colors.zafiBeige

        Row {
            id: buttons
            readonly property real gap: (250 - 48 - 96 - 48) / 4
            anchors.centerIn: parent
            width: 250
            height: 96
            leftPadding: gap
            spacing: gap

            ControlButton {
                objectName: "previousButton"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: "Previous"
                iconName: "assets/previous_icon.svg"
                size: 48
                padding: 12
                doubleTapEnabled: typeof controls.doubleTapPrevious === "function"
                onTapped: controls.tapPrevious()
                onDoubleTapped: controls.doubleTapPrevious()
            }
            ControlButton {
                objectName: "playButton"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: controls.isPlaying ? "Pause" : "Play"
                iconName: controls.isPlaying ? "assets/pause_icon.svg" : "assets/play_icon.svg"
                size: 96
                padding: 28
                onTapped: controls.tapPlay()
            }
            ControlButton {
                objectName: "nextButton"
                anchors.verticalCenter: parent.verticalCenter
                Accessible.name: "Next"
                iconName: "assets/next_icon.svg"
                size: 48
                padding: 12
                onTapped: controls.tapForward()
            }
        }
    }
}
