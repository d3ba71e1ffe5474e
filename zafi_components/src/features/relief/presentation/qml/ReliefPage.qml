import QtQuick
import Zafi

// The relief flow's welcome page: "GET STARTED" opens the flow for the same relief id; the
// close button leaves the module.
ReliefMessageFrame {
    id: page
    property string routeName
    property int reliefId

    title: qsTr("Welcome message")
    message: qsTr("A bit of context to let them know what they're in for.")

    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: qsTr("GET STARTED")
        onClicked: Navigator.push(Routes.reliefFlow(page.reliefId))
    }
}
