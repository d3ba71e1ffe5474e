import QtQuick
import Zafi

// A phase of the session: "starting in" over a 6-second count-down, the phase number and the
// block's name. The count-down's end opens the coming-up view.
Rectangle {
    id: screen
    property SessionExercisesPageModel session
    color: App.colors.sessionWorkoutBackground.valid ? App.colors.sessionWorkoutBackground : App.colors.zafiBeige

    SessionCountdownModel {
        id: countdown
        presetSeconds: screen.session.countdownSeconds
        onEnded: screen.session.showComingUp()
    }
    // The welcome sound, whatever the audio settings say.
    SessionSoundModel {
        id: welcome
        source: "qrc:/Zafi/assets/audio/audio-welcome.mp3"
    }
    function leaving() {
        countdown.dispose()
        welcome.leave()
    }

    Column {
        x: 40
        width: parent.width - 80
        Item { width: 1; height: 60 }
        SessionCountdownRow {
            anchors.horizontalCenter: parent.horizontalCenter
            label: qsTr("starting in").toUpperCase()
            countdownText: countdown.text
            onBack: screen.session.phaseBack()
            onNext: screen.session.showComingUp()
        }
        Item { width: 1; height: 150 }
        RoundedContainer {
            objectName: "phaseBox"
            width: parent.width
            height: phase.implicitHeight + 180
            Column {
                id: phase
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8
                ShadowedText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: screen.session.phaseText
                    heading: true
                    style: App.theme.textTheme.labelMedium
                }
                ShadowedText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: screen.session.blockName
                    style: App.theme.textTheme.headlineMedium
                    color: App.colors.zafiNavy
                }
            }
        }
    }
    PoweredByBottom {
        objectName: "phaseFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: screen.color
        showShadow: false
    }
}
