import QtQuick
import Zafi

// One assessment, loaded by id: a progress circle, the common error screen, or its content.
Item {
    id: page
    property string routeName
    property int assessmentId

    AssessmentPageModel {
        id: pageModel
        assessmentId: page.assessmentId
    }
    Loader {
        anchors.fill: parent
        sourceComponent: pageModel.status === AssessmentPageModel.Error ? errorView
                       : pageModel.status === AssessmentPageModel.Loading ? loadingView : contentView
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: loadingView; AssessmentLoading {} }
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: contentView; AssessmentContent { assessment: pageModel.assessment } } // qmllint disable unqualified
}
