import QtQuick
import Zafi

// One expandable panel per value, at most one open; opening a panel chooses its value. The
// chosen panel cannot be closed by touch: it stays open until another one is opened. For screen
// readers each panel is a radio button, checked when chosen.
ZafiExpansionPanelList {
    id: list
    property AssessmentValueListModel availableAssessmentValues: null
    signal valueChanged(string value)

    iconColor: App.colors.assessments
    expandIconColor: App.colors.successState
    onExpansionCallback: (index, isExpanded) => choice.expansion(index, isExpanded)

    DropDownValuesModel {
        id: choice
        values: list.availableAssessmentValues
        onValueChosen: value => list.valueChanged(value)
    }

    Repeater {
        model: list.availableAssessmentValues
        ZafiExpansionPanelRadio {
            id: panel
            // The roles through `model`: the panel's own `value` is the value's id.
            required property var model
            required property int index
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            readonly property bool selected: choice.selectedIndex === index // qmllint disable unqualified
            value: model.id
            canTapOnHeader: !selected
            accessibleRole: Accessible.RadioButton
            checked: selected
            backgroundColor: !App.colors.assessmentInputDropdownActivated.valid ? App.colors.zafiBeige
                           : selected ? App.colors.assessmentInputDropdownActivated
                           : (App.colors.assessmentInputDropdownDeactivated.valid ? App.colors.assessmentInputDropdownDeactivated : App.colors.zafiBeige)
            elevation: App.colors.hideDropShadow ? 0 : 3
            header: ZafiText {
                exposed: false // the radio button says it
                text: panel.model.description
                leftPadding: 16
                rightPadding: 16
                topPadding: 24
                bottomPadding: 24
            }
            body: Rectangle {
                height: 160
                color: "white"
                radius: 10
                // Only the two bottom corners are rounded.
                Rectangle { width: parent.width; height: 10; color: "white" }
                CachedImage {
                    anchors.fill: parent
                    imageUrl: panel.model.image
                }
            }
        }
    }
}
