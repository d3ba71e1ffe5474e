import QtQuick
import Zafi

// A list of itemCount expandable tiles in which at most maxOpened (1) are open: opening a tile
// closes the one opened last. The tiles come from itemBuilder, a Component whose root is an
// ExpandedTile; the list gives each its `index` and its controller, and replaces its tapAction.
// The controllers are made once, for the itemCount of the moment the list is created: show a new
// list (e.g. in a Loader) for another count.
//
//   ExpandedTileList {
//       itemCount: questions.length
//       itemBuilder: Component {
//           ExpandedTile {
//               title: ZafiText { text: questions[index].title }
//               content: Column { ... }
//           }
//       }
//   }
//
// shrinkWrap (true): the list is as high as its tiles and leaves scrolling to its parent.
ListView {
    id: list
    property int itemCount: 0
    property Component itemBuilder: null
    property int maxOpened: 1
    property bool shrinkWrap: true
    property bool reverse: false
    readonly property alias tiles: model

    ExpandedTileListModel {
        id: model
        itemCount: list.itemCount
        maxOpened: list.maxOpened
    }

    function tileAt(index) {
        const slot = itemAtIndex(index)
        // itemAtIndex() gives the delegate as an Item; the tile is the delegate's own property.
        return slot ? slot.tile : null // qmllint disable type
    }

    model: tiles.count
    implicitWidth: 300
    implicitHeight: contentHeight
    height: shrinkWrap ? contentHeight : implicitHeight
    interactive: !shrinkWrap
    verticalLayoutDirection: reverse ? ListView.BottomToTop : ListView.TopToBottom
    boundsBehavior: Flickable.StopAtBounds
    cacheBuffer: shrinkWrap ? 100000 : 320

    delegate: Item {
        id: slot
        required property int index
        property Item tile: null
        width: ListView.view.width
        height: tile ? tile.height : 0
        Component.onCompleted: {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            if (!list.itemBuilder) // qmllint disable unqualified
                return
            tile = list.itemBuilder.createObject(slot, {
                index: index,
                controller: list.tiles.controller(index),
                tapAction: () => list.tiles.tileTapped(index)
            })
        }
    }
}
