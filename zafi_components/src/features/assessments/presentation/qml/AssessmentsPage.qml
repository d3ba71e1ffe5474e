import QtQuick
import Zafi

// The assessment list: its loading placeholder, the common error screen, or its categories.
AsyncPage {
    id: page
    property string routeName: "assessments"

    model: AssessmentsPageModel { id: listModel }
    loading: AssessmentsLoadingList {}
    content: AssessmentsContentList { pageModel: listModel }
}
