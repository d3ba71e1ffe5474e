import QtQuick
import Zafi

// The page frame with the sheet at 200, the content 72 from the top, and a fixed app bar (72 high,
// 24 from the sides, 36 from the top) holding the back button.
//
//   StackScaffold { backgroundColor: App.colors.sessionLight; foregroundColor: App.colors.sessionsBackground
//                   Flickable { anchors.fill: parent; ... } }
ZafiScaffold {
    id: frame
    heightTop: 200
    contentTopPadding: 72
    appBarTop: 36
    appBarHeight: 72
    appBar: Item {
        implicitHeight: 72
        CustomBackButton {}
    }
}
