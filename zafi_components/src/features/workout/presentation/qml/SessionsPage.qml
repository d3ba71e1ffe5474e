import QtQuick
import Zafi

// The pre-made sessions ("minis"): the loading placeholder, the common error screen or the
// sessions, following the pre-made sessions controller.
Item {
    id: page
    property string routeName

    SessionsPageModel { id: sessions }

    Loader {
        anchors.fill: parent
        sourceComponent: sessions.status === SessionsPageModel.Data ? content
                       : sessions.status === SessionsPageModel.Error ? error : loading
    }
    Component { id: loading; WorkoutPregeneratedLoading {} }
    Component { id: error; ErrorScreen {} }
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: content; WorkoutPregeneratedContent { model: sessions } } // qmllint disable unqualified
}
