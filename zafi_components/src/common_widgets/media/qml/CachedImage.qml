import QtQuick
import QtQuick.Controls.Basic
import Zafi

// A network image through the media cache, in a box of exactly width by height. With a radius
// the picture covers the box and its corners are rounded (painted into the picture, so nothing
// around it, a shadow included, is cut).
//   CachedImage { imageUrl: item.thumbnail; width: 82; height: 82; fit: Image.PreserveAspectCrop }
//   CachedImage { imageUrl: exercise.exerciseImage; width: 150; height: 150; radius: 20 }
Item {
    id: root
    property string imageUrl
    // An Image fill mode; scaled to fit inside, keeping its proportions, unless told otherwise.
    property int fit: Image.PreserveAspectFit
    property real radius: 0
    readonly property alias status: image.status
    clip: true

    // Made only for an image without URL: every other one would build its texts and picture
    // for nothing.
    Loader {
        anchors.fill: parent
        active: root.imageUrl === ""
        sourceComponent: EmptyImage {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            radius: root.radius > 0 ? root.radius : 10 // qmllint disable unqualified
        }
    }
    Image {
        id: image
        anchors.fill: parent
        visible: root.imageUrl !== ""
        asynchronous: true
        fillMode: root.fit
    }
    // The picture is asked for once, at the size of the box, and only once the box has a size:
    // asked for while a layout is still sizing the box, it would be decoded from the whole file
    // for an empty box, or twice (setting the size reloads, and so does a source that follows it).
    // So the source goes first, the size next, and the source last, in one go.
    function ask() {
        const size = Qt.size(Math.ceil(root.width), Math.ceil(root.height))
        const source = size.width <= 0 || size.height <= 0 ? ""
                     : root.radius > 0 ? Media.roundedImageSource(root.imageUrl, root.radius / Math.max(1, root.width))
                                       : Media.imageSource(root.imageUrl)
        if (String(image.source) === source && image.sourceSize.width === size.width
                && image.sourceSize.height === size.height)
            return
        image.source = ""
        // Qt 6.4's qmllint refuses Qt.size() for sourceSize (QSizeF to QSize); QML converts it.
        image.sourceSize = size // qmllint disable type
        image.source = source
    }
    onWidthChanged: ask()
    onHeightChanged: ask()
    onImageUrlChanged: ask()
    onRadiusChanged: ask()
    Component.onCompleted: ask()
    BusyIndicator {
        anchors.centerIn: parent
        width: Math.min(40, root.width, root.height)
        height: width
        running: image.status === Image.Loading
        visible: running
    }
    // The standard error sign: a filled circle with an exclamation mark.
    Rectangle {
        id: errorSign
        anchors.centerIn: parent
        visible: root.imageUrl !== "" && image.status === Image.Error
        width: Math.min(24, root.width, root.height)
        height: width
        radius: width / 2
        color: "#B3261E"
        Accessible.role: Accessible.Graphic
        Accessible.name: qsTr("Image failed to load")
        Rectangle {
            x: (parent.width - width) / 2
            y: parent.height * 0.2
            width: Math.max(2, parent.width * 0.12)
            height: parent.height * 0.4
            radius: width / 2
            color: "white"
        }
        Rectangle {
            x: (parent.width - width) / 2
            y: parent.height * 0.68
            width: Math.max(2, parent.width * 0.13)
            height: width
            radius: width / 2
            color: "white"
        }
    }
}
