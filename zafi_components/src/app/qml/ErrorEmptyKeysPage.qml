import QtQuick
import Zafi

// Shown when the start page needs an id the host did not send. It has no controls.
Rectangle {
    property string routeName
    color: "white"
    ZafiText {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        text: qsTr("apiKey & userId params are required")
        style: App.theme.textTheme.bodyLarge
    }
}
