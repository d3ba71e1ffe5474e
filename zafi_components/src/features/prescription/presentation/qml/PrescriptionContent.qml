import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The prescription player: name, count-down, looping video, and the controls or, in their
// place, the exercise's instructions; the playback is the timed exercise engine (player.engine).
ZafiScaffold {
    id: root
    objectName: "prescriptionContent"
    property var prescribedExercise
    property string file
    property int index: -1
    property var customAction: null
    property bool leaving: false
    readonly property alias player: player

    onLeavingChanged: if (leaving) player.leave()

    backgroundColor: App.colors.prescriptionsLight
    foregroundColor: App.colors.prescriptionsBackground
    heightTop: 72
    contentTopPadding: 80
    bottomBar: PoweredByBottom {
        showShadow: false
        backgroundColor: App.colors.prescriptionsBackground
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
                    text: qsTr("PRESCRIPTION")
                    style: App.theme.textTheme.labelMedium
                    color: App.colors.prescriptions
                }
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: player.name
                    style: App.theme.textTheme.headlineMedium
                    heading: true
                }
            }
        }
        // The sound button, and 12 below it the info/clock button.
        Column {
            id: sideButtons
            anchors.right: parent.right
            y: 8
            spacing: 12
            TimedExerciseSoundButton {
                objectName: "soundButton"
                engine: player.engine
            }
            TimedExerciseInfoButton {
                objectName: "infoButton"
                engine: player.engine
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
            TimedExerciseCountDown {
                engine: player.engine
                color: App.colors.prescriptions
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
            TimedExerciseControls {
                objectName: "prescriptionControls"
                engine: player.engine
                indicatorColor: App.colors.prescriptions
                inset: 24
            }
        }
    }
}
