import QtQuick
import Zafi

// The image and description of the value at the slider's position, over a slider from 1 to the
// number of values. Nothing is chosen until the slider has been dragged once.
Column {
    id: root
    property AssessmentValueListModel availableAssessmentValues: null
    // What the slider answers: its name for screen readers.
    property string question
    signal valueChanged(string value)
    readonly property bool smallScreen: (Window.height > 0 ? Window.height : 844) < 670

    DiscreteSliderValuesModel {
        id: slider
        values: root.availableAssessmentValues
        onValueChosen: value => root.valueChanged(value)
    }

    CachedImage {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(root.smallScreen ? 375 : 430, root.width)
        height: root.smallScreen ? 235 : 280
        imageUrl: slider.image
    }
    ZafiText {
        width: parent.width
        topPadding: root.smallScreen ? 24 : 60
        bottomPadding: root.smallScreen ? 24 : 60
        horizontalAlignment: Text.AlignHCenter
        text: slider.description
        style: App.theme.textTheme.bodyLarge
        color: App.colors.zafiBlack
    }
    CustomSlider {
        objectName: "discreteSlider"
        width: parent.width
        min: 1
        max: Math.max(1, slider.count)
        values: [slider.position]
        accessibleName: root.question !== "" ? root.question : qsTr("Answer")
        valueText: slider.description
        onDragCompleted: value => slider.dragCompleted(value)
    }
}
