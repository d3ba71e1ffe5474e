import QtQuick
import Zafi

// The assessment list: its loading placeholder, the common error screen, or its categories.
Item {
    id: page
    property string routeName

    AssessmentsPageModel { id: listModel }

    Loader {
        anchors.fill: parent
        sourceComponent: listModel.status === AssessmentsPageModel.Error ? errorView
                       : listModel.status === AssessmentsPageModel.Loading ? loadingView : contentView
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: loadingView; AssessmentsLoadingList {} }
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: contentView; AssessmentsContentList { pageModel: listModel } } // qmllint disable unqualified
}
