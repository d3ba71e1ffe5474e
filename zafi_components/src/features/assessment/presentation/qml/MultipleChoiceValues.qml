import QtQuick
import Zafi

// A grid of buttons, one per value (two columns under a video, one without); a tap chooses the
// button's value. For screen readers each button is a radio button, checked when chosen.
Column {
    id: root
    property string videoUrl
    property AssessmentValueListModel availableAssessmentValues: null
    property string selectedValue
    signal valueChanged(string value)

    readonly property bool themed: App.colors.assessmentInputButtonActivated.valid

    MultipleChoiceValuesModel {
        id: choice
        values: root.availableAssessmentValues
        onValueChosen: value => root.valueChanged(value)
        Component.onCompleted: selectedValue = root.selectedValue
    }

    Item {
        visible: root.videoUrl !== ""
        width: parent.width
        height: visible ? 235 + 36 : 0
        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 250
            height: 235
            clip: true
            CachedVideoPlayerWidget {
                anchors.centerIn: parent
                width: parent.width
                height: 375
                url: root.videoUrl
            }
        }
    }

    Grid {
        id: grid
        columns: root.videoUrl === "" ? 1 : 2
        rowSpacing: 16
        columnSpacing: 8
        padding: 8
        width: parent.width
        Repeater {
            model: root.availableAssessmentValues
            delegate: Rectangle {
                id: option
                required property string value
                required property string description
                required property int index
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                readonly property bool selected: choice.selectedValue !== "" && choice.selectedValue === value // qmllint disable unqualified
                width: (grid.width - 16 - (grid.columns - 1) * 8) / grid.columns // qmllint disable unqualified
                height: 80
                radius: 10
                color: !root.themed ? "white" // qmllint disable unqualified
                     : selected ? App.colors.assessmentInputButtonActivated
                     : (App.colors.assessmentInputButtonDeactivated.valid ? App.colors.assessmentInputButtonDeactivated : "white")
                border.width: !root.themed && selected ? 2 : 0 // qmllint disable unqualified
                border.color: App.colors.assessments
                ZafiShadow {
                    radius: 10
                    color: "#33000000"
                    offsetY: 1
                    blur: 3
                }
                ZafiTapArea {
                    anchors.fill: parent
                    accessibleRole: Accessible.RadioButton
                    accessibleName: option.description
                    checked: option.selected
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    onActivated: choice.choose(option.index) // qmllint disable unqualified
                    ZafiText {
                        exposed: false // the radio button says it
                        anchors.fill: parent
                        anchors.margins: 8
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: option.description
                        style: App.theme.textTheme.bodyLarge
                        color: option.selected ? App.colors.assessments : App.colors.zafiBlack
                    }
                }
            }
        }
    }
}
