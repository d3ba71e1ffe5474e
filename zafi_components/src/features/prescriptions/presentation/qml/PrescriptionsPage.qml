import QtQuick
import Zafi

// The prescriptions list: its loading placeholder, the common error screen, or the exercises
// grouped by body segment.
Item {
    id: page
    property string routeName

    PrescriptionsPageModel { id: listModel }

    Loader {
        anchors.fill: parent
        sourceComponent: listModel.status === PrescriptionsPageModel.Data ? contentView
                       : listModel.status === PrescriptionsPageModel.Error ? errorView : loadingView
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: loadingView; PrescriptionsLoadingList {} }
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: contentView; PrescriptionsContentList { pageModel: listModel } } // qmllint disable unqualified
}
