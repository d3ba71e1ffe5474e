import QtQuick
import Zafi

// Answering one assessment: the header, the side-aware question, the directions and the input
// view, and the confirm button. With customAction (a function taking the answer map) the button
// hands the answer to it instead of submitting it.
ZafiScaffold {
    id: root
    property var assessment
    property var customAction: null

    AssessmentContentModel {
        id: content
        assessment: root.assessment
        hasCustomAction: typeof root.customAction === "function"
        onCustomAction: values => root.customAction(values)
    }

    backgroundColor: App.colors.assessmentsLight
    foregroundColor: App.colors.assessmentsBackground
    heightTop: 72
    contentTopPadding: 80

    appBar: AssessmentHeaderBar {
        title: content.headerText
        showInfo: content.hasVideo
        onInfo: content.openInfo()
    }

    AssessmentInputContent {
        anchors.fill: parent
        inputType: content.inputType
        availableAssessmentValues: content.values
        videoUrl: content.videoUrl
        question: Component {
            AccessibleText {
                objectName: "assessmentQuestion"
                textFormat: Text.RichText
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                text: content.questionText // qmllint disable unqualified
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
        }
        directions: content.directions
        actionText: content.confirmText
        showButton: content.canConfirm
        inProgress: content.inProgress
        inputKey: content.inputKey
        onValueChanged: value => content.addAnswer(value)
        onPressed: content.press()
    }

    // The information sheet follows the first frame (for assessments with a video).
    Connections {
        id: firstFrame
        target: root.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            content.firstFrameShown()
        }
    }
}
