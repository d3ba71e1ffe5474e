import QtQuick
import Zafi

// A prescription page of the relief flow. Until the prescription player can be embedded here,
// the page names the exercise page it stands for and "NEXT" moves the flow on, as the end of
// the exercise will.
Rectangle {
    id: root
    property int reliefId
    property int prescribedExerciseId

    color: App.colors.prescriptionsLight

    ReliefFlowStep {
        id: step
        reliefId: root.reliefId
    }
    CustomBackButton {
        x: 24
        y: 56
    }
    Column {
        anchors.centerIn: parent
        width: parent.width - 48
        spacing: 24
        ZafiText {
            width: parent.width
            text: "Prescription"
            style: App.theme.textTheme.headlineMedium
            horizontalAlignment: Text.AlignHCenter
        }
        ZafiButton {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "NEXT"
            onClicked: step.fetchNextPage()
        }
    }
}
