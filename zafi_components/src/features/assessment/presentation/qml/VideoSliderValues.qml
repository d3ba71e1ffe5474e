import QtQuick
import Zafi

// The assessment's video, paused, over a slider of its whole seconds; letting go of the slider
// answers that second and shows its frame. Empty until the video is ready.
Column {
    id: root
    property string videoUrl
    // What the slider answers: its name for screen readers.
    property string question
    signal valueChanged(string value)

    VideoSliderValuesModel {
        id: slider
        videoUrl: root.videoUrl
        videoOutput: surface.output
        onValueChosen: value => root.valueChanged(value)
    }

    // At its own aspect ratio, centred, and no taller than 40 % of the window so that the slider
    // stays in view under a portrait video.
    VideoSurface {
        id: surface
        width: parent.width
        height: slider.initialized ? Math.min(implicitHeight, (Window.height > 0 ? Window.height : 844) * 0.4) : 0
        visible: slider.initialized
        videoModel: slider
    }
    Item {
        width: 1
        height: slider.initialized ? 30 : 0
    }
    CustomSlider {
        objectName: "videoSlider"
        visible: slider.initialized
        width: parent.width
        min: 0
        max: Math.max(1, slider.maximum)
        values: [slider.sliderValue]
        accessibleName: root.question !== "" ? root.question : qsTr("Answer")
        valueText: App.countText(Math.round(slider.sliderValue), qsTr("%n second(s)", "", Math.round(slider.sliderValue)))
        onDragCompleted: value => slider.dragCompleted(value)
    }
}
