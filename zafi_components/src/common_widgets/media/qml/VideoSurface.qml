import QtQuick
import Zafi

// The video of a video view model (videoModel) at the picture's aspect ratio: as large as fits,
// centred. Without a height of its own it takes the height that ratio gives its width.
Item {
    id: surface
    property var videoModel: null
    // The corner radius of the picture (0: square).
    property alias radius: frames.radius
    readonly property alias output: frames
    readonly property real ratio: videoModel && videoModel.aspectRatio > 0 ? videoModel.aspectRatio : 1
    implicitHeight: width / ratio

    VideoFrameItem {
        id: frames
        anchors.centerIn: parent
        width: Math.min(surface.width, (surface.height > 0 ? surface.height : surface.implicitHeight) * surface.ratio)
        height: width / surface.ratio
    }
}
