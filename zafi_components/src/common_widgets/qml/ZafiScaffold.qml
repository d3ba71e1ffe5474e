import QtQuick
import Zafi

// The page frame: the page in backgroundColor, a sheet heightTop below the top (foregroundColor,
// white when unset) with its top corners rounded by 20, the content below contentTopPadding, an
// optional app bar row over the content (24 from the sides, 48 from the top), a bottom bar and a
// floating action button docked at the bottom centre.
//
//   ZafiScaffold {
//       backgroundColor: App.colors.assessmentsLight; foregroundColor: App.colors.assessmentsBackground
//       heightTop: 220; contentTopPadding: 72
//       appBar: Row { CustomBackButton {} }
//       ListView { anchors.fill: parent; ... }        // the content
//   }
Item {
    id: scaffold
    property color backgroundColor: "white"
    property color foregroundColor // unset (invalid): white
    property real heightTop: 0
    property real contentTopPadding: 0
    property Item appBar: null
    property Item bottomBar: null
    property Item floatingActionButton: null
    default property alias child: content.data
    // Top of the app bar; StackScaffold moves it.
    property real appBarTop: 48
    property real appBarHeight: appBar ? appBar.implicitHeight : 0

    clip: true

    Rectangle {
        anchors.fill: parent
        color: scaffold.backgroundColor
    }
    Rectangle {
        objectName: "scaffoldSheet"
        y: scaffold.heightTop
        width: parent.width
        height: parent.height + 20 // the lower corners stay below the page
        radius: 20
        color: scaffold.foregroundColor.valid ? scaffold.foregroundColor : "white"
    }
    Item {
        id: content
        y: scaffold.contentTopPadding
        width: parent.width
        height: Math.max(0, bottomSlot.y - y)
    }
    Item {
        id: appBarSlot
        x: 24
        y: scaffold.appBarTop
        width: Math.max(0, parent.width - 48)
        height: scaffold.appBarHeight
        visible: scaffold.appBar !== null
    }
    Item {
        id: bottomSlot
        y: parent.height - height
        width: parent.width
        height: scaffold.bottomBar ? scaffold.bottomBar.implicitHeight : 0
    }
    Item {
        id: fabSlot
        width: scaffold.floatingActionButton ? scaffold.floatingActionButton.width : 0
        height: scaffold.floatingActionButton ? scaffold.floatingActionButton.height : 0
        x: (parent.width - width) / 2
        // Centred on the bottom bar's top edge, but never below the page.
        y: Math.min(bottomSlot.y - height / 2, parent.height - height)
    }

    function place(item, slot, fill) {
        if (!item)
            return
        item.parent = slot
        if (fill) {
            item.x = 0
            item.y = 0
            item.width = Qt.binding(() => slot.width)
        }
    }
    onAppBarChanged: place(appBar, appBarSlot, true)
    onBottomBarChanged: place(bottomBar, bottomSlot, true)
    onFloatingActionButtonChanged: place(floatingActionButton, fabSlot, false)
    Component.onCompleted: {
        place(appBar, appBarSlot, true)
        place(bottomBar, bottomSlot, true)
        place(floatingActionButton, fabSlot, false)
    }
}
