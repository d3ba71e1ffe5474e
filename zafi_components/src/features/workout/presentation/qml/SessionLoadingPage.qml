import QtQuick
import QtQuick.Controls.Basic
import Zafi

// "building your session" while the workout is generated (at least 2 s), the failure text with
// "GO BACK" when it failed; once the workout is there the overview takes this page's place.
Item {
    id: page
    property string routeName

    SessionLoadingPageModel { id: loading }

    Rectangle { anchors.fill: parent; color: "white" }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        visible: loading.status === SessionLoadingPageModel.Loading
        ShadowedText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "building your session"
            style: App.theme.textTheme.displayLarge
            color: App.colors.zafiNavy
            shadowOffset: 3
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 100
            height: 100
            running: loading.status === SessionLoadingPageModel.Loading
            palette.dark: App.colors.zafiNavy
        }
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 16
        visible: loading.status === SessionLoadingPageModel.Error
        ZafiText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Workout not found with attributes selected"
            style: App.theme.textTheme.bodyLarge
        }
        ZafiButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "GO BACK"
            onClicked: loading.goBack()
        }
    }
}
