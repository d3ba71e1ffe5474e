import QtQuick
import Zafi

// The session builder: its loading placeholder, the common error screen or the questions.
AsyncPage {
    id: page
    property string routeName: "session-builder"

    model: SessionBuilderPageModel { id: builder }
    loading: SessionBuilderLoading {}
    content: SessionBuilderInput { model: builder }
}
