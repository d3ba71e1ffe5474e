import QtQuick
import Zafi

// The session builder: its loading placeholder, the common error screen or the questions.
Item {
    id: page
    property string routeName

    SessionBuilderPageModel { id: builder }

    Loader {
        anchors.fill: parent
        sourceComponent: builder.status === SessionBuilderPageModel.Data ? content
                       : builder.status === SessionBuilderPageModel.Error ? error : loading
    }
    Component { id: loading; SessionBuilderLoading {} }
    Component { id: error; ErrorScreen {} }
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: content; SessionBuilderInput { model: builder } } // qmllint disable unqualified
}
