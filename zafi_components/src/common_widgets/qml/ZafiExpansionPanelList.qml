import QtQuick
import Zafi

// An accordion of ZafiExpansionPanelRadio panels in which at most one is open (none at first).
// Panels are told apart by their `value`; every open or close is reported to expansionCallback.
//
//   ZafiExpansionPanelList {
//       iconColor: App.colors.assessments; expandIconColor: App.colors.successState
//       onExpansionCallback: (index, isExpanded) => ...
//       Repeater {
//           model: values
//           ZafiExpansionPanelRadio {
//               id: panel
//               required property var modelData
//               value: modelData.id
//               canTapOnHeader: true
//               header: ZafiText { text: panel.modelData.description; padding: 16 }
//               body: Item { ... }
//           }
//       }
//   }
Column {
    id: list
    signal expansionCallback(int index, bool isExpanded)
    property int animationDuration: 200
    property real expandedHeaderPadding: 0
    property color dividerColor: "transparent"
    property color iconColor: App.colors.zafiBlack
    property color expandIconColor: App.colors.successState
    property real materialGapSize: 8
    readonly property alias selection: selection
    // The panels in list order.
    readonly property var panels: {
        const out = []
        for (let i = 0; i < children.length; ++i)
            if (children[i].isZafiExpansionPanel === true)
                out.push(children[i])
        return out
    }

    spacing: materialGapSize

    function indexOfPanel(panel) { return panels.indexOf(panel) }
    function press(panel) {
        selection.press(panels.map(p => p.value), indexOfPanel(panel))
    }

    ExpansionPanelSelection {
        id: selection
        onExpansion: (index, isExpanded) => list.expansionCallback(index, isExpanded)
    }
}
