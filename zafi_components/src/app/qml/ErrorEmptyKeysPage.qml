import QtQuick
import QtQuick.Controls.Basic

// Shown when the start page needs an id the host did not send.
Page {
    property string routeName
    Label {
        anchors.centerIn: parent
        width: parent.width - 32
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "apiKey & userId params are required"
    }
}
