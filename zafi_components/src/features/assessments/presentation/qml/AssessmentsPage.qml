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
    Component { id: contentView; AssessmentsContentList { pageModel: listModel } }
}
