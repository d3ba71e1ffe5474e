import QtQuick
import Zafi

// One assessment, loaded by id: a progress circle, the common error screen, or its content.
AsyncPage {
    id: page
    property string routeName: "assessment"
    property int assessmentId

    model: AssessmentPageModel {
        id: pageModel
        assessmentId: page.assessmentId
    }
    loading: AssessmentLoading {}
    content: AssessmentContent { assessment: pageModel.assessment }
}
