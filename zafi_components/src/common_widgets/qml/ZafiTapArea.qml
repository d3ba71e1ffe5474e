import QtQuick
import Zafi

// The one way the module's views answer a person: a tap, Space or Enter while it has the keyboard
// focus, and a screen reader's press action all emit activated(), so every path does exactly what
// a tap does. It is the accessible node of the view it fills (a button by default), named
// `accessibleName`, hidden from screen readers while a dialog or a newer page covers it.
//
//   Item { id: card; ZafiTapArea { anchors.fill: parent; accessibleName: "Assessments"; onActivated: card.open() } }
//
// Put what it covers inside it (its texts, pictures, ink), so that a screen reader finds them in
// the button. `active: false` turns it off (no tap, no focus, not in the tree) while its children
// stay enabled.
//
// Choices: `accessibleRole: Accessible.RadioButton` (or CheckBox) with `checked`; panels that open:
// `expandable` with `expanded` (reported as expanded or collapsed through AccessibleState).
// `backAction: true` marks the back or close button that Escape presses. While disabled
// (`enabled: false`) it takes no tap and reports itself disabled. While the keyboard is on it a
// FocusRing of `focusRadius` shows (a tap gives a MouseArea no focus, so only Tab shows it).
MouseArea {
    id: area
    property string accessibleName
    property string accessibleDescription
    property int accessibleRole: Accessible.Button
    property bool checked: false
    property bool expandable: false
    property bool expanded: false
    property bool backAction: false
    property bool active: true
    property real focusRadius: 8
    // One more action a screen reader lists and runs besides the press (empty: none).
    property string accessibleActionName
    signal activated()
    signal accessibleActionTriggered()

    acceptedButtons: active ? Qt.LeftButton : Qt.NoButton
    activeFocusOnTab: active
    onClicked: area.activated()

    Keys.onSpacePressed: event => { if (area.active) area.activated(); event.accepted = area.active }
    Keys.onReturnPressed: event => { if (area.active) area.activated(); event.accepted = area.active }
    Keys.onEnterPressed: event => { if (area.active) area.activated(); event.accepted = area.active }

    Accessible.role: accessibleRole
    Accessible.name: accessibleName
    Accessible.description: accessibleDescription
    AccessibleState.expandable: expandable
    AccessibleState.expanded: expanded
    AccessibleState.actionName: accessibleActionName
    AccessibleState.onActionTriggered: if (area.enabled && area.active) area.accessibleActionTriggered()
    Accessible.focusable: true
    Accessible.checkable: accessibleRole === Accessible.RadioButton || accessibleRole === Accessible.CheckBox
    Accessible.checked: checked
    Accessible.ignored: !active || !visible || AccessibleLayer.covered
    Accessible.onPressAction: if (area.enabled && area.active) area.activated()
    Accessible.onToggleAction: if (area.enabled && area.active) area.activated()

    FocusRing {
        shown: area.activeFocus && area.active
        radius: area.focusRadius
    }
}
