import QtQuick
import Zafi

// One assessment, loaded by id: a progress circle, the common error screen, or its content.
AsyncPage {
    id: page
    property string routeName
    property int assessmentId

    model: AssessmentPageModel {
        id: pageModel
        assessmentId: page.assessmentId
    }
    loading: AssessmentLoading {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: AssessmentContent { assessment: pageModel.assessment } // qmllint disable unqualified
}
