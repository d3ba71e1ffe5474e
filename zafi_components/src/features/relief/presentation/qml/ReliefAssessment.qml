import QtQuick
import Zafi

// An assessment page of the relief flow: it looks and behaves like the assessment page until
// its confirm button, which hands the answer to the flow instead of submitting it (a two-sided
// assessment hands over its left value at the first "Confirm Side").
AsyncPage {
    id: root
    property int reliefId
    property int assessmentId

    model: AssessmentPageModel {
        id: pageModel
        assessmentId: root.assessmentId
    }
    ReliefFlowStep {
        id: step
        reliefId: root.reliefId
    }
    loading: AssessmentLoading {}
    content: AssessmentContent {
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        assessment: pageModel.assessment // qmllint disable unqualified
        customAction: values => step.fetchNextPage(values)
    }
}
