import QtQuick
import Zafi

// The end of a relief flow. Its two buttons do nothing yet; the page is left with the close
// button (which leaves the module) or the system back gesture.
ReliefMessageFrame {
    title: qsTr("Confirmation message")
    message: qsTr("Based on user responses and re-assessments, giving option to go through another circuit or leave for now.")

    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("TRY ANOTHER MOVE")
        onClicked: {}
    }
    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "text"
        text: qsTr("LEAVE FOR NOW")
        onClicked: {}
    }
}
