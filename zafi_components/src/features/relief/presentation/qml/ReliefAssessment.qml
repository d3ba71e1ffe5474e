import QtQuick
import Zafi

// An assessment page of the relief flow: it looks and behaves like the assessment page until
// its confirm button, which hands the answer to the flow instead of submitting it (a two-sided
// assessment hands over its left value at the first "Confirm Side").
Item {
    id: root
    property int reliefId
    property int assessmentId

    AssessmentPageModel {
        id: pageModel
        assessmentId: root.assessmentId
    }
    ReliefFlowStep {
        id: step
        reliefId: root.reliefId
    }
    Loader {
        anchors.fill: parent
        sourceComponent: pageModel.status === AssessmentPageModel.Error ? errorView
                       : pageModel.status === AssessmentPageModel.Loading ? loadingView : contentView
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: loadingView; AssessmentLoading {} }
    Component {
        id: contentView
        AssessmentContent {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            assessment: pageModel.assessment // qmllint disable unqualified
            customAction: values => step.fetchNextPage(values)
        }
    }
}
