import QtQuick
import Zafi

// An exercise of the session, played by the timed exercise engine: its block, its name, its
// count-down (its duration plus one second), its looping video, the spoken name and form tips
// and the timing cues, and the player's controls or its instructions. The count-down's end, or
// the forward control, moves on; back asks before leaving the session. While the cache lookup of
// the video runs the page is plain white; a failed lookup shows the common error screen.
Item {
    id: view
    property SessionExercisesPageModel session

    CachedVideoPlayerModel {
        id: lookup
        url: view.session.videoUrl
    }
    // The first answer of the lookup decides; a later change of the cache never rebuilds the
    // exercise (which would start it again).
    readonly property Component answer: lookup.status === PageStatus.Error ? failed
                                      : lookup.status === PageStatus.Loading ? looking : exercise
    onAnswerChanged: if (content.sourceComponent === looking) content.sourceComponent = answer
    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: looking
        Component.onCompleted: sourceComponent = view.answer
    }
    function leaving() {
        // The view is any of the three below; only the exercise has leaving().
        if (content.item && content.item.leaving) // qmllint disable type
            content.item.leaving() // qmllint disable type
    }
    Component {
        id: looking
        Rectangle { color: "white" }
    }
    Component {
        id: failed
        ErrorScreen {}
    }
    Component {
        id: exercise
        ZafiScaffold {
            id: screen
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            property SessionExercisesPageModel session: view.session // qmllint disable unqualified
            readonly property bool showCues: timed.engine ? timed.engine.showCues : false

            backgroundColor: "white"
            heightTop: 200
            contentTopPadding: 72

            SessionExerciseModel {
                id: timed
                videoUrl: screen.session.videoUrl
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                videoFile: lookup.file // qmllint disable unqualified
                nameAudioUrl: screen.session.nameAudioUrl
                formTipsAudioUrl: screen.session.formTipsAudioUrl
                length: screen.session.exerciseLength
                instructions: screen.session.cues
                canGoBack: screen.session.canGoBack
                title: screen.session.exerciseName
                artist: screen.session.workoutName
                artUrl: screen.session.exerciseImageUrl
                videoOutput: surface.output
                onEnded: screen.session.exerciseEnded()
                onBack: screen.session.previousExercise()
            }
            function leaving() { timed.leave() }

            Connections {
                target: Dialogs
                function onClosed(name, result) {
                    if (name !== "leave-session")
                        return
                    if (result === "cancel")
                        screen.session.leave()
                    else if (result === "confirm")
                        timed.resume()
                }
            }

            appBar: Item {
                implicitHeight: 100
                width: screen.width - 48
                RoundedButton {
                    y: 8
                    icon: "assets/icon_arrow_back.svg"
                    accessibleName: qsTr("Back")
                    hideShadow: App.colors.hideDropShadow
                    onTapped: {
                        timed.pause()
                        Navigator.push(Routes.alertDialog("leave-session", qsTr("Leave without finishing?"),
                                                          qsTr("If you leave now, this session won't be saved."),
                                                          qsTr("Stay and Finish"), qsTr("Leave Anyway"),
                                                          App.colors.ctaButtonActivated.valid ? App.colors.ctaButtonActivated
                                                                                              : App.colors.session))
                    }
                }
                ZafiText {
                    x: 67
                    width: parent.width - 134
                    horizontalAlignment: Text.AlignHCenter
                    text: screen.session.currentBlocName
                    style: App.theme.textTheme.bodyMedium
                }
                Column {
                    anchors.right: parent.right
                    y: 8
                    spacing: 12
                    TimedExerciseSoundButton {
                        engine: timed.engine
                        hideShadow: App.colors.hideDropShadow
                    }
                    TimedExerciseInfoButton {
                        engine: timed.engine
                        hideShadow: App.colors.hideDropShadow
                    }
                }
            }

            Flickable {
                id: scroll
                anchors.fill: parent
                contentHeight: column.height
                flickableDirection: Flickable.VerticalFlick
                boundsBehavior: Flickable.DragAndOvershootBounds
                Column {
                    id: column
                    width: scroll.width
                    Item { width: 1; height: 24 }
                    Item {
                        width: parent.width
                        height: 72
                        ShadowedText {
                            x: 62
                            width: parent.width - 124
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignHCenter
                            text: screen.session.exerciseName
                    heading: true
                            style: App.theme.textTheme.headlineMedium
                            color: App.colors.zafiNavy
                            maximumLineCount: 2
                            elide: Text.ElideRight
                        }
                    }
                    Item { width: 1; height: 8 }
                    TimedExerciseCountDown {
                        engine: timed.engine
                        color: App.colors.sessionWorkoutCountdown.valid ? App.colors.sessionWorkoutCountdown : App.colors.session
                    }
                    Item {
                        objectName: "exerciseVideoBox"
                        // 200 on screens under 670 high, else 375; never more than the room
                        // between the count-down and the labels above the controls.
                        readonly property real room: screen.height - screen.contentTopPadding - y - bottomColumn.reserved - 8
                        readonly property real side: Math.max(0, Math.min(screen.height < 670 ? 200 : 375, room))
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(side, parent.width)
                        height: side
                        VideoSurface {
                            id: surface
                            objectName: "exerciseVideo"
                            anchors.fill: parent
                            videoModel: timed
                            visible: timed.initialized
                        }
                    }
                    Item { width: 1; height: 300 }
                }
            }

            bottomBar: Item {
                width: screen.width
                implicitHeight: 270 + 16
                Column {
                    id: bottomColumn
                    // What the labels and the controls take from the bottom of the page.
                    readonly property real reserved: 16 + labels.height + controls.controlsHeight
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    width: parent.width
                    Item {
                        id: labels
                        objectName: "exerciseLabels"
                        x: 60
                        width: parent.width - 120
                        height: 32
                        opacity: screen.showCues ? 0 : 1
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 500 } }
                        IconLabel {
                            asset: "assets/type_icon.svg"
                            label: screen.session.modality
                            iconSize: 28
                            useTextStyleBodyLarge: true
                        }
                        IconLabel {
                            anchors.right: parent.right
                            asset: "assets/stat_icon.svg"
                            label: screen.session.moveText
                            iconSize: 28
                            useTextStyleBodyLarge: true
                        }
                    }
                    TimedExerciseControls {
                        id: controls
                        engine: timed.engine
                        indicatorColor: App.colors.session
                    }
                }
            }
        }
    }
}
