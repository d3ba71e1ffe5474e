import QtQuick
import Zafi

// The assessment list: its loading placeholder, the common error screen, or its categories.
AsyncPage {
    id: page
    property string routeName

    model: AssessmentsPageModel { id: listModel }
    loading: AssessmentsLoadingList {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: AssessmentsContentList { pageModel: listModel } // qmllint disable unqualified
}
