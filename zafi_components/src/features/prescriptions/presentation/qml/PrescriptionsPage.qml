import QtQuick
import Zafi

// The prescriptions list: its loading placeholder, the common error screen, or the exercises
// grouped by body segment.
AsyncPage {
    id: page
    property string routeName: "prescriptions"

    model: PrescriptionsPageModel { id: listModel }
    loading: PrescriptionsLoadingList {}
    content: PrescriptionsContentList { pageModel: listModel }
}
