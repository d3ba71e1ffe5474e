import QtQuick
import Zafi

// One panel of a ZafiExpansionPanelList: a card (radius 10) with a header row and, when expanded,
// its body. `header` and `body` are items; bind to `expanded` for a header that changes with it.
// With canTapOnHeader the whole header row opens and closes the panel; without it the panel
// cannot be opened by touch. For screen readers and the keyboard the header is a button (or
// `accessibleRole`, e.g. a radio button with `checked` for a choice) named accessibleName (the
// header's text) that says whether the panel is open.
Item {
    id: panel
    readonly property bool isZafiExpansionPanel: true
    property int value
    property Item header: null
    property Item body: null
    property bool canTapOnHeader: false
    property color backgroundColor: "white"
    property real elevation: 2
    property string accessibleName: (header as Text)?.text ?? ""
    property int accessibleRole: Accessible.Button
    property bool checked: false
    readonly property ZafiExpansionPanelList list: parent as ZafiExpansionPanelList
    readonly property bool expanded: list !== null && list.selection.hasOpenPanel
                                     && list.selection.openValue === value
    readonly property int duration: list ? list.animationDuration : 200

    width: parent ? parent.width : implicitWidth
    implicitWidth: 300
    height: card.height

    onHeaderChanged: if (header) header.parent = headerSlot
    onBodyChanged: if (body) body.parent = bodySlot
    Component.onCompleted: {
        if (header) header.parent = headerSlot
        if (body) body.parent = bodySlot
    }

    Rectangle {
        id: card
        width: parent.width
        height: headerRow.height + bodyClip.height
        radius: 10
        color: panel.backgroundColor
        ElevationShadow { radius: card.radius; elevation: panel.elevation }

        ZafiTapArea {
            id: headerRow
            objectName: "panelHeader"
            width: parent.width
            height: Math.max(48, headerSlot.childrenRect.height, icon.implicitHeight)
            // Without canTapOnHeader a press does nothing, as a tap does nothing.
            active: panel.list !== null
            accessibleName: panel.accessibleName
            accessibleRole: panel.accessibleRole
            checked: panel.checked
            expandable: true
            expanded: panel.expanded
            onActivated: if (panel.canTapOnHeader) panel.list.press(panel)
            Behavior on height { NumberAnimation { duration: panel.duration } }

            Item {
                id: headerSlot
                width: parent.width - icon.width - 8
                height: parent.height
                // A header item fills the width and is centred in the row's height.
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i) {
                        const c = children[i]
                        c.width = Qt.binding(() => headerSlot.width)
                        c.anchors.verticalCenter = headerSlot.verticalCenter
                    }
                }
            }
            ZafiExpandIcon {
                id: icon
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                isExpanded: panel.expanded
                color: panel.list ? panel.list.iconColor : App.colors.zafiBlack
                expandedColor: panel.list ? panel.list.expandIconColor : App.colors.successState
            }
            Rectangle {
                anchors.fill: parent
                radius: card.radius
                color: "#14000000"
                visible: headerRow.pressed && panel.canTapOnHeader
            }
        }

        Item {
            id: bodyClip
            y: headerRow.height
            width: parent.width
            clip: true
            height: panel.expanded ? bodySlot.childrenRect.height : 0
            Behavior on height { NumberAnimation { duration: panel.duration; easing.type: Easing.InOutQuad } }
            Item {
                id: bodySlot
                width: parent.width
                height: childrenRect.height
                // Cross-fade with an empty box: out during the first 60 %, in during the last 60 %.
                opacity: panel.expanded ? 1 : 0
                Behavior on opacity {
                    SequentialAnimation {
                        PauseAnimation { duration: panel.expanded ? panel.duration * 0.4 : 0 }
                        NumberAnimation { duration: panel.duration * 0.6 }
                    }
                }
                onChildrenChanged: {
                    for (let i = 0; i < children.length; ++i)
                        children[i].width = Qt.binding(() => bodySlot.width)
                }
            }
        }
    }
}
