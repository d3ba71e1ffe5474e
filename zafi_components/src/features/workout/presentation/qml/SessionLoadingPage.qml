import QtQuick
import Zafi

// "building your session" while the workout is generated (at least 2 s), the failure text with
// "GO BACK" when it failed; once the workout is there the overview takes this page's place.
AsyncPage {
    id: page
    property string routeName

    model: SessionLoadingPageModel { id: generation }
    loading: Rectangle {
        color: "white"
        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16
            ShadowedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("building your session")
                style: App.theme.textTheme.displayLarge
                color: App.colors.zafiNavy
                shadowOffset: 3
            }
            CircularProgressIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }
    error: Rectangle {
        color: "white"
        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 16
            ZafiText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Workout not found with attributes selected")
                style: App.theme.textTheme.bodyLarge
            }
            ZafiButton {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("GO BACK")
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                onClicked: generation.goBack() // qmllint disable unqualified
            }
        }
    }
    // Shown for a moment, until the overview replaces the page.
    content: Rectangle { color: "white" }
}
