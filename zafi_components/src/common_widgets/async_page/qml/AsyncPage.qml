import QtQuick
import Zafi

// A page, or a part of one, that shows an asynchronous value: `loading` while it loads, `content`
// once it is there, and `error` (the common error screen unless set) when it failed, as the
// model's status says.
//
//   AsyncPage {
//       id: page
//       model: AssessmentsPageModel { id: listModel }
//       loading: AssessmentsLoadingList {}
//       content: AssessmentsContentList { pageModel: listModel }
//   }
Item {
    id: root
    property AsyncPageModel model: null
    property Component loading: null
    property Component content: null
    property Component error: errorScreen
    // The view shown now.
    readonly property Item item: view.item as Item

    Loader {
        id: view
        anchors.fill: parent
        sourceComponent: !root.model ? null
                       : root.model.status === PageStatus.Data ? root.content
                       : root.model.status === PageStatus.Error ? root.error : root.loading
    }
    Component {
        id: errorScreen
        ErrorScreen {}
    }
}
