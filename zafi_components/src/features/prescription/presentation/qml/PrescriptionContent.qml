import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The prescription player: name, count-down, looping video, and the controls or, in their
// place, the exercise's instructions.
ZafiScaffold {
    id: root
    objectName: "prescriptionContent"
    property var prescribedExercise
    property string file
    property var index
    property var customAction: null
    property bool leaving: false
    readonly property int animationDuration: 500
    readonly property alias player: player

    onLeavingChanged: if (leaving) player.leave()

    backgroundColor: App.colors.prescriptionsLight
    foregroundColor: App.colors.prescriptionsBackground ?? null
    heightTop: 72
    contentTopPadding: 80
    bottomBar: PoweredByBottom {
        showShadow: false
        backgroundColor: App.colors.prescriptionsBackground ?? null
    }

    PrescriptionContentModel {
        id: player
        prescribedExercise: root.prescribedExercise
        file: root.file
        index: root.index
        customAction: root.customAction
        videoOutput: surface.output
    }

    appBar: Item {
        implicitHeight: Math.max(header.height, sideButtons.height) + 8
        CustomBackButton { y: 8 }
        RoundedContainer {
            id: header
            x: 35 + 16
            width: parent.width - 2 * (35 + 16)
            height: headerColumn.implicitHeight + 32
            Column {
                id: headerColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 8
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: "PRESCRIPTION"
                    style: App.theme.textTheme.labelMedium
                    color: App.colors.prescriptions
                }
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: player.name
                    style: App.theme.textTheme.headlineMedium
                }
            }
        }
        Column {
            id: sideButtons
            anchors.right: parent.right
            y: 8
            spacing: 12
            RoundedButton {
                objectName: "infoButton"
                icon: player.showCues ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                accessibleName: player.showCues ? "Show the count-down" : "Show the instructions"
                hideShadow: App.colors.hideDropShadow
                onTapped: player.toggleCues()
            }
        }
    }

    Flickable {
        id: scroller
        objectName: "prescriptionScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick // can be pulled even when short
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column
            width: scroller.width
            bottomPadding: 16

            Item { width: 1; height: 104 }
            // The count-down; gives way (animated) to an empty box while the instructions show.
            Item {
                width: parent.width
                height: player.showCues ? 0 : 55
                clip: true
                Behavior on height { NumberAnimation { duration: root.animationDuration } }
                ZafiText {
                    y: 3
                    width: parent.width
                    visible: !App.colors.hideDropShadow
                    horizontalAlignment: Text.AlignHCenter
                    text: countDown.text
                    style: App.theme.textTheme.displayMedium
                    color: "#29000000"
                }
                ZafiText {
                    id: countDown
                    objectName: "prescriptionCountDown"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    visible: !player.showCues
                    text: player.secondsText
                    style: App.theme.textTheme.displayMedium
                    color: App.colors.prescriptions
                }
            }
            Item {
                width: parent.width
                height: 375
                VideoSurface {
                    id: surface
                    anchors.fill: parent
                    videoModel: player
                    visible: player.initialized
                }
                BusyIndicator {
                    objectName: "prescriptionVideoLoading"
                    anchors.centerIn: parent
                    running: !player.initialized
                    visible: running
                }
            }
            Item { width: 1; height: 16 }
            // The controls and the instructions cross-fade.
            Item {
                width: parent.width
                height: Math.max(player.showCues ? instructions.height : 0, controls.implicitHeight)
                InstructionsList {
                    id: instructions
                    objectName: "prescriptionInstructions"
                    x: 24
                    width: parent.width - 48
                    height: Math.min(implicitHeight, 270)
                    instructions: player.instructions
                    indicatorColor: App.colors.prescriptions
                    opacity: player.showCues ? 1 : 0
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: root.animationDuration } }
                }
                VideoPlayerControls {
                    id: controls
                    objectName: "prescriptionControls"
                    x: 24
                    width: parent.width - 48
                    isPlaying: player.running
                    doubleTapPrevious: player.canGoBack ? function() { player.goBack() } : null
                    onTapPrevious: player.restartExercise()
                    onTapPlay: player.togglePlay()
                    onTapForward: player.skip()
                    opacity: player.showCues ? 0 : 1
                    visible: opacity > 0
                    Behavior on opacity { NumberAnimation { duration: root.animationDuration } }
                }
            }
        }
    }
}
