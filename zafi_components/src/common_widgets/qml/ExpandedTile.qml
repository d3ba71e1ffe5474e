import QtQuick
import Zafi

// A white rounded tile with a header row (title, trailing) that opens to show its content.
// A tap on the header, while the tile is enabled, toggles its controller and then runs tapAction
// (a function, optional). The tile follows its controller, so the owner may also collapse it.
//
//   ExpandedTile { title: ZafiText { text: "Time" }; trailing: IconStatus {}; content: Column { ... } }
//
// In an ExpandedTileList the list sets index, controller and tapAction. The header is a button
// named accessibleName (the title's text) that says whether the tile is open.
Item {
    id: tile
    property Item title: null
    property Item trailing: null
    property Item content: null
    property ExpandedTileController controller: ExpandedTileController {}
    property var tapAction: null
    property int index: -1
    property string accessibleName: (title as Text)?.text ?? ""
    readonly property bool expanded: controller ? controller.isExpanded : false

    width: parent ? parent.width : implicitWidth
    implicitWidth: 300
    height: box.height + 8

    onTitleChanged: if (title) title.parent = titleSlot
    onTrailingChanged: if (trailing) trailing.parent = trailingSlot
    onContentChanged: if (content) content.parent = contentSlot
    Component.onCompleted: {
        if (title) title.parent = titleSlot
        if (trailing) trailing.parent = trailingSlot
        if (content) content.parent = contentSlot
    }

    Item {
        id: box
        readonly property real radius: 20
        x: 16
        y: 4
        width: parent.width - 32
        height: header.height + (tile.expanded ? contentSlot.height + 24 : 0)
        Behavior on height { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        ZafiShadow {
            radius: box.radius
            color: "#29000000"
            offsetX: tile.expanded ? 4 : 2
            offsetY: tile.expanded ? 6 : 3
            blur: tile.expanded ? 12 : 6
        }

        Rectangle {
            // The white surface; it clips the content while the height animates.
            anchors.fill: parent
            radius: box.radius
            color: "white"
            clip: true

            ZafiTapArea {
                id: header
                objectName: "tileHeader"
                width: parent.width
                height: Math.max(titleSlot.childrenRect.height, trailingSlot.childrenRect.height) + 48
                accessibleName: tile.accessibleName
                expandable: true
                expanded: tile.expanded
                onActivated: {
                    if (!tile.enabled || !tile.controller)
                        return
                    tile.controller.toggle()
                    const action = tile.tapAction
                    if (typeof action === "function")
                        action()
                }

                Item {
                    id: titleSlot
                    x: 24
                    y: 24
                    width: parent.width - 48 - trailingSlot.width
                    height: childrenRect.height
                    onChildrenChanged: {
                        for (let i = 0; i < children.length; ++i)
                            children[i].width = Qt.binding(() => titleSlot.width)
                    }
                }
                Item {
                    id: trailingSlot
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: childrenRect.width > 0 ? childrenRect.width + 8 : 0
                    height: childrenRect.height
                    onChildrenChanged: {
                        for (let i = 0; i < children.length; ++i)
                            children[i].x = 4
                    }
                }
                // The ink of a tap, clipped to the header's corners (all four while closed, the
                // top two while open).
                Item {
                    anchors.fill: parent
                    visible: header.pressed
                    Rectangle { anchors.fill: parent; radius: box.radius; color: "#EEEEEE"; opacity: 0.6 }
                    Rectangle {
                        visible: tile.expanded
                        y: parent.height / 2
                        width: parent.width
                        height: parent.height / 2
                        color: "#EEEEEE"
                        opacity: 0.6
                    }
                }
            }
            Item {
                id: contentSlot
                x: 24
                y: header.height
                width: parent.width - 48
                height: childrenRect.height
                visible: tile.expanded
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(() => contentSlot.width)
                }
            }
        }
    }
}
