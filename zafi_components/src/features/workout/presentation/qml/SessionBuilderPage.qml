import QtQuick
import Zafi

// The session builder: its loading placeholder, the common error screen or the questions.
AsyncPage {
    id: page
    property string routeName

    model: SessionBuilderPageModel { id: builder }
    loading: SessionBuilderLoading {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: SessionBuilderInput { model: builder } // qmllint disable unqualified
}
