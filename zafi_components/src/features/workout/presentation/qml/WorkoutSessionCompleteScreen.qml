import QtQuick
import Zafi

// The end of the session: its name and "Complete", then its time, the moves played, the body
// area and the focus. Close goes back to where the session was chosen.
Rectangle {
    id: screen
    property SessionExercisesPageModel session
    color: App.colors.sessionWorkoutBackground.valid ? App.colors.sessionWorkoutBackground : App.colors.zafiBeige
    // The complete sound, whatever the audio settings say.
    SessionSoundModel {
        id: complete
        source: "qrc:/Zafi/assets/audio/audio-complete.mp3"
    }
    function leaving() { complete.leave() }

    Flickable {
        anchors.fill: parent
        anchors.bottomMargin: 60
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        Column {
            id: column
            x: 24
            width: screen.width - 48
            Item { width: 1; height: 60 }
            RoundedButton {
                anchors.right: parent.right
                icon: "assets/icon_close.svg"
                accessibleName: qsTr("Close")
                hideShadow: App.colors.hideDropShadow
                onTapped: screen.session.close()
            }
            Item { width: 1; height: 32 }
            Rectangle {
                width: parent.width
                height: heading.height + 80
                radius: 20
                color: App.colors.sessionsItemsBackground.valid ? App.colors.sessionsItemsBackground : "white"
                Column {
                    id: heading
                    x: Math.min(80, parent.width / 6)
                    y: 40
                    width: parent.width - 2 * x
                    spacing: 8
                    ShadowedText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: screen.session.workoutName
                        style: App.theme.textTheme.labelMedium
                        color: App.colors.zafiNavy
                        shadowOffset: 2
                    }
                    ShadowedText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("Complete")
                        heading: true
                        style: App.theme.textTheme.headlineLarge
                        color: App.colors.zafiNavy
                    }
                }
            }
            Item { width: 1; height: 36 }
            CardListTile { width: parent.width; iconPath: "assets/clock_icon.svg"; title: qsTr("Time"); subtitle: screen.session.durationText }
            CardListTile { width: parent.width; iconPath: "assets/stat_icon.svg"; title: qsTr("Exercises"); subtitle: screen.session.totalExercisesText }
            CardListTile { width: parent.width; iconPath: "assets/icon_body.svg"; title: qsTr("Body Area"); subtitle: screen.session.areaOfBody }
            CardListTile { width: parent.width; iconPath: "assets/type_icon.svg"; title: qsTr("Focus"); subtitle: screen.session.modality }
            Item { width: 1; height: 24 }
        }
    }
    PoweredByBottom {
        anchors.bottom: parent.bottom
        width: parent.width
        backgroundColor: screen.color
        showShadow: false
    }
}
