import QtQuick
import Zafi

// The prescriptions list: its loading placeholder, the common error screen, or the exercises
// grouped by body segment.
AsyncPage {
    id: page
    property string routeName

    model: PrescriptionsPageModel { id: listModel }
    loading: PrescriptionsLoadingList {}
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    content: PrescriptionsContentList { pageModel: listModel } // qmllint disable unqualified
}
