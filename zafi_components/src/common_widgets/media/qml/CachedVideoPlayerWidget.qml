import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The muted, looping preview of a video, centred in a box 375 high. Views of one URL share
// one controller, which stops when the last of them goes.
//   CachedVideoPlayerWidget { url: exercise.exerciseVideoUrl; width: parent.width }
Item {
    id: root
    property string url
    // The corner radius of the picture (0: square).
    property real radius: 0
    implicitHeight: 375

    CachedVideoPlayerWidgetModel {
        id: preview
        url: root.url
        videoOutput: surface.output
    }
    readonly property bool failed: preview.status === PageStatus.Error
    VideoSurface {
        id: surface
        anchors.fill: parent
        videoModel: preview
        radius: root.radius
        visible: preview.initialized && !root.failed
    }
    BusyIndicator {
        anchors.centerIn: parent
        running: !root.failed && !preview.initialized
        visible: running
    }
    EmptyVideo {
        anchors.fill: parent
        visible: root.failed
    }
}
