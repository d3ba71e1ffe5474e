import QtQuick
import Zafi

// A looping video with its own controller, sound untouched: on `file` (a cached copy) when
// given, else streamed from `url`. The placeholder stays until the video is ready.
//   ZafiVideoPlayer { url: assessment.assessmentVideo; file: cachedPath }
Item {
    id: root
    property string url
    property string file
    // The corner radius of the picture (0: square).
    property real radius: 0
    implicitHeight: controller.initialized ? surface.implicitHeight : 200

    ZafiVideoPlayerModel {
        id: controller
        url: root.url
        file: root.file
        videoOutput: surface.output
    }
    VideoLoading {
        anchors.fill: parent
        visible: !controller.initialized
    }
    VideoSurface {
        id: surface
        anchors.fill: parent
        videoModel: controller
        radius: root.radius
        visible: controller.initialized
    }
}
