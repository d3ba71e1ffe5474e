import QtQuick
import Zafi

// The pre-made sessions ("minis"): the loading placeholder, the common error screen or the
// sessions, following the pre-made sessions controller.
AsyncPage {
    id: page
    property string routeName

    model: SessionsPageModel { id: sessions }
    loading: WorkoutPregeneratedLoading {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: WorkoutPregeneratedContent { model: sessions } // qmllint disable unqualified
}
