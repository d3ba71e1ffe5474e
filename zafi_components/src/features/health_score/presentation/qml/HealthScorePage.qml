import QtQuick
import Zafi

// The health score page: the loading screen, the common error screen or the score and the
// flagged body segments, following the health score controller.
AsyncPage {
    id: page
    property string routeName

    model: HealthScorePageModel { id: healthScore }
    loading: HealthScoreScreenLoading {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: HealthScoreScreenContent { model: healthScore } // qmllint disable unqualified
}
