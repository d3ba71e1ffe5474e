import QtQuick
import Zafi

// One exercise tile: its picture (or the "No image found" placeholder) in a tappable rounded
// box, its name below. A tap on the name does what a tap on the picture does.
Column {
    id: tile
    property string titleText
    property string imageSource
    property var tapAction: null
    width: 150
    spacing: 12

    RoundedContainer {
        objectName: "prescribedExercisePicture"
        width: 150
        height: 150
        accessibleName: tile.titleText
        tapAction: tile.tapAction
        CachedImage {
            anchors.fill: parent
            visible: tile.imageSource !== ""
            imageUrl: tile.imageSource
            radius: 20
        }
        EmptyImage {
            anchors.fill: parent
            visible: tile.imageSource === ""
            radius: 20
        }
    }
    ZafiText {
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: tile.titleText
        style: App.theme.textTheme.bodyMedium
        exposed: false // the picture's button says it
        TapHandler {
            enabled: typeof tile.tapAction === "function"
            onTapped: {
                const action = tile.tapAction
                if (typeof action === "function")
                    action()
            }
        }
    }
}
