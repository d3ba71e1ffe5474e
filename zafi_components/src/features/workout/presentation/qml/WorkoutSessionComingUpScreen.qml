import QtQuick
import Zafi

// Before each exercise: "GET READY" (the first) or "TAKE A REST" over a 6-second count-down, the
// next exercise's name and its muted preview. The count-down's end opens the exercise.
Rectangle {
    id: screen
    property SessionExercisesPageModel session
    color: App.colors.sessionWorkoutBackground.valid ? App.colors.sessionWorkoutBackground : App.colors.zafiBeige

    SessionCountdownModel {
        id: countdown
        presetSeconds: screen.session.countdownSeconds
        onEnded: screen.session.showExercise()
    }
    function leaving() { countdown.dispose() }

    Column {
        width: parent.width
        Item { width: 1; height: 60 }
        SessionCountdownRow {
            anchors.horizontalCenter: parent.horizontalCenter
            label: screen.session.comingUpLabel
            countdownText: countdown.text
            onBack: screen.session.comingUpBack()
            onNext: screen.session.showExercise()
        }
        Item { width: 1; height: 70 }
        ShadowedText {
            objectName: "comingUpLabel"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Next Exercise")
            heading: true
            style: App.theme.textTheme.labelMedium
            color: App.colors.zafiNavy
        }
        Item { width: 1; height: 8 }
        ShadowedText {
            x: 24
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: screen.session.exerciseName
            style: App.theme.textTheme.headlineMedium
            color: App.colors.zafiNavy
        }
        Item { width: 1; height: 36 }
        Rectangle {
            objectName: "comingUpVideoBox"
            // 300 across where it fits; on a screen too short for it, the room left above the
            // footer (36 clear of it).
            readonly property real side: Math.max(0, Math.min(300, screen.width - 72, footer.y - y - 36))
            anchors.horizontalCenter: parent.horizontalCenter
            width: side
            height: side
            color: "transparent"
            CachedVideoPlayerWidget {
                anchors.fill: parent
                radius: 20
                url: screen.session.videoUrl
            }
        }
    }
    PoweredByBottom {
        id: footer
        objectName: "comingUpFooter"
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: screen.color
        showShadow: false
    }
}
