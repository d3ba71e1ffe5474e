import QtQuick
import Zafi

// "Continue" to the next single assessment of the same category; nothing while there is none.
Item {
    id: root
    property int assessmentId
    implicitWidth: next.available ? button.implicitWidth : 0
    implicitHeight: next.available ? button.implicitHeight : 0

    NextAssessmentButtonModel {
        id: next
        assessmentId: root.assessmentId
    }
    ZafiButton {
        id: button
        visible: next.available && root.visible
        text: qsTr("Continue")
        onClicked: next.press()
    }
}
