import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The layout every assessment question shares: the question, the directions, the input view of
// the assessment's type and the docked button. The input view is made anew whenever inputKey
// changes (a new side, a new question), so it starts with nothing selected.
Rectangle {
    id: root
    property int inputType: AssessmentInputKind.DropDown
    property AssessmentValueListModel availableAssessmentValues: null
    property string videoUrl
    property string selectedValue
    property Component question: null
    property string directions
    property string actionText
    property bool showButton: false
    property bool inProgress: false
    property string inputKey
    signal valueChanged(string value)
    signal pressed()

    readonly property bool smallScreen: (Window.height > 0 ? Window.height : height) < 670
    // The question as a screen reader reads it, the name of a slider that answers it.
    readonly property string questionText: (questionLoader.item as AccessibleText)?.accessibleName ?? ""
    // The focus goes to the page's heading; the question it asks is told after it, once each.
    onQuestionTextChanged: AccessibleLayer.announce(questionText)
    color: App.colors.assessmentsBackground.valid ? App.colors.assessmentsBackground : "white"

    Flickable {
        id: scroller
        objectName: "assessmentInputScroller"
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        flickableDirection: Flickable.VerticalFlick
        contentWidth: width
        contentHeight: column.height
        clip: true

        Column {
            id: column
            width: scroller.width
            Item { width: 1; height: root.smallScreen ? 8 : 24 }
            Loader {
                id: questionLoader
                width: parent.width
                sourceComponent: root.question
            }
            Item { width: 1; height: 8 }
            ZafiText {
                visible: root.directions !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: root.directions
                style: App.theme.textTheme.bodyLarge
                color: App.colors.zafiGrey
            }
            Item { width: 1; height: root.smallScreen ? 24 : 56 }
            Repeater {
                model: [root.inputKey]
                delegate: Loader {
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    width: column.width // qmllint disable unqualified
                    sourceComponent: root.inputType === AssessmentInputKind.DropDown ? dropDown // qmllint disable unqualified
                                   : root.inputType === AssessmentInputKind.VideoSlider ? videoSlider
                                   : root.inputType === AssessmentInputKind.MultipleChoice ? multipleChoice : discreteSlider
                }
            }
            Item { width: 1; height: 96 }
        }
    }

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 8
        width: button.width
        height: button.height
        BusyIndicator {
            anchors.centerIn: parent
            running: root.inProgress
            visible: running
        }
        ZafiButton {
            id: button
            objectName: "assessmentConfirm"
            visible: !root.inProgress && root.showButton
            text: root.actionText
            onClicked: root.pressed()
        }
    }

    Component {
        id: dropDown
        DropDownValues {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            availableAssessmentValues: root.availableAssessmentValues // qmllint disable unqualified
            onValueChanged: value => root.valueChanged(value)
        }
    }
    Component {
        id: videoSlider
        VideoSliderValues {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            videoUrl: root.videoUrl // qmllint disable unqualified
            question: root.questionText // qmllint disable unqualified
            onValueChanged: value => root.valueChanged(value)
        }
    }
    Component {
        id: multipleChoice
        MultipleChoiceValues {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            videoUrl: root.videoUrl // qmllint disable unqualified
            availableAssessmentValues: root.availableAssessmentValues // qmllint disable unqualified
            selectedValue: root.selectedValue // qmllint disable unqualified
            onValueChanged: value => root.valueChanged(value)
        }
    }
    Component {
        id: discreteSlider
        DiscreteSliderValues {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            availableAssessmentValues: root.availableAssessmentValues // qmllint disable unqualified
            question: root.questionText // qmllint disable unqualified
            onValueChanged: value => root.valueChanged(value)
        }
    }
}
