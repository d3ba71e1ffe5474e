import QtQuick
import Zafi

// The health score page: the loading screen, the common error screen or the score and the
// flagged body segments, following the health score controller.
Item {
    id: page
    property string routeName

    HealthScorePageModel { id: healthScore }

    Loader {
        anchors.fill: parent
        sourceComponent: healthScore.status === HealthScorePageModel.Data ? content
                       : healthScore.status === HealthScorePageModel.Error ? error : loading
    }
    Component {
        id: loading
        HealthScoreScreenLoading {}
    }
    Component {
        id: error
        ErrorScreen {}
    }
    Component {
        id: content
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        HealthScoreScreenContent { model: healthScore } // qmllint disable unqualified
    }
}
