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
// With doubleTapPrevious a function, a double tap on "previous" calls it instead of
// tapPrevious (a single tap then waits for the double-tap time, as RoundedButton does);
// without it every tap is a tapPrevious at once.
//
// Going back without a double tap (screen readers and keyboards press once): with
// doubleTapPrevious a function, "previous" has the accessible action "previous exercise" and
// Shift+Left (while these controls are shown and not covered) does the same as the double tap.
Item {
    id: controls
    property bool isPlaying: false
    property var doubleTapPrevious: null
    readonly property bool canGoBack: typeof doubleTapPrevious === "function"
    readonly property bool covered: AccessibleLayer.covered
    signal tapPrevious()
    signal tapPlay()
    signal tapForward()

    function goBack() {
        const action = controls.doubleTapPrevious
        if (typeof action === "function")
            action()
    }

    Shortcut {
        sequence: "Shift+Left"
        enabled: controls.canGoBack && controls.visible && !controls.covered
        onActivated: controls.goBack()
    }

    width: parent ? parent.width : implicitWidth
    implicitWidth: 250
    implicitHeight: 125 + 2 * 16

    Rectangle {
        id: bar
        y: 16
        width: parent.width
        height: 125
        radius: 20
        color: App.colors.zafiBeige

        ZafiShadow {
            radius: bar.radius
            color: "#29000000"
            offsetX: 2
            offsetY: 3
            blur: 6
        }

        Row {
            readonly property real gap: (250 - 48 - 96 - 48) / 4
            anchors.centerIn: parent
            width: 250
            height: 96
            leftPadding: gap
            spacing: gap

            RoundedButton {
                objectName: "previousButton"
                anchors.verticalCenter: parent.verticalCenter
                accessibleName: qsTr("Previous")
                icon: "assets/previous_icon.svg"
                hideShadow: App.colors.hideDropShadow
                size: 48
                padding: 12
                doubleTapAction: controls.doubleTapPrevious
                accessibleActionName: controls.canGoBack ? qsTr("previous exercise") : ""
                onAccessibleAction: controls.goBack()
                onTapped: controls.tapPrevious()
            }
            RoundedButton {
                objectName: "playButton"
                anchors.verticalCenter: parent.verticalCenter
                accessibleName: controls.isPlaying ? qsTr("Pause") : qsTr("Play")
                icon: controls.isPlaying ? "assets/pause_icon.svg" : "assets/play_icon.svg"
                hideShadow: App.colors.hideDropShadow
                size: 96
                padding: 28
                onTapped: controls.tapPlay()
            }
            RoundedButton {
                objectName: "nextButton"
                anchors.verticalCenter: parent.verticalCenter
                accessibleName: qsTr("Next")
                icon: "assets/next_icon.svg"
                hideShadow: App.colors.hideDropShadow
                size: 48
                padding: 12
                onTapped: controls.tapForward()
            }
        }
    }
}
