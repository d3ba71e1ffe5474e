import QtQuick
import Zafi

// An exercise of the session: its block, its name, its count-down (its duration plus one
// second), its video, and the player's controls or its instructions. The count-down's end, or
// the forward control, moves on; back asks before leaving the session.
ZafiScaffold {
    id: screen
    property SessionExercisesPageModel session
    property bool showCues: false

    backgroundColor: "white"
    heightTop: 200
    contentTopPadding: 72

    SessionCountdownModel {
        id: countdown
        presetSeconds: screen.session.exerciseSeconds
        onEnded: screen.session.exerciseEnded()
    }
    function leaving() { countdown.dispose() }

    Connections {
        target: Dialogs
        function onClosed(name, result) {
            if (name !== "leave-session")
                return
            if (result === "cancel")
                screen.session.leave()
            else if (result === "confirm")
                countdown.start()
        }
    }

    appBar: Item {
        implicitHeight: 100
        width: screen.width - 48
        RoundedButton {
            y: 8
            icon: "assets/icon_arrow_back.svg"
            accessibleName: "Back"
            hideShadow: App.colors.hideDropShadow
            onTapped: {
                countdown.stop()
                Navigator.push(Routes.alertDialog("leave-session", {
                    title: "Leave without finishing?",
                    content: "If you leave now, this session won't be saved.",
                    confirmText: "Stay and Finish",
                    cancelText: "Leave Anyway",
                    colorActions: App.colors.ctaButtonActivated ?? App.colors.session
                }))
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
            RoundedButton {
                icon: screen.showCues ? "assets/clock_icon.svg" : "assets/icon_info.svg"
                accessibleName: screen.showCues ? "Hide instructions" : "Instructions"
                hideShadow: App.colors.hideDropShadow
                onTapped: {
                    if (countdown.running)
                        countdown.stop()
                    else
                        countdown.start()
                    screen.showCues = !screen.showCues
                }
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
                    style: App.theme.textTheme.headlineMedium
                    color: App.colors.zafiNavy
                    maximumLineCount: 2
                    elide: Text.ElideRight
                }
            }
            Item {
                width: parent.width
                height: screen.showCues ? 0 : 63
                Behavior on height { NumberAnimation { duration: 500 } }
                clip: true
                SessionCountdownText {
                    objectName: "exerciseCountdown"
                    y: 8
                    width: parent.width
                    visible: !screen.showCues
                    text: countdown.text
                }
            }
            Item {
                readonly property real side: screen.height < 670 ? 200 : 375
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(side, parent.width)
                height: side
                CachedVideoPlayerWidget {
                    anchors.fill: parent
                    url: screen.session.videoUrl
                }
            }
            Item { width: 1; height: 300 }
        }
    }

    bottomBar: Item {
        width: screen.width
        implicitHeight: 270 + 16
        InstructionsList {
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.width - 48
            height: 270
            opacity: screen.showCues ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 500 } }
            instructions: screen.session.cues
            indicatorColor: App.colors.session
        }
        Column {
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: parent.width
            opacity: screen.showCues ? 0 : 1
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 500 } }
            Item {
                x: 60
                width: parent.width - 120
                height: 32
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
            VideoPlayerControls {
                x: 24
                width: parent.width - 48
                isPlaying: countdown.running
                doubleTapPrevious: screen.session.canGoBack ? function() { countdown.stop(); screen.session.previousExercise() } : null
                onTapPrevious: { countdown.reset(); countdown.start() }
                onTapPlay: countdown.running ? countdown.stop() : countdown.start()
                onTapForward: { countdown.stop(); screen.session.exerciseEnded() }
            }
        }
    }
}
