import QtQuick
import Zafi

// A looping video with sound, from the cache when it holds a copy, else streamed while the
// cache fills. Used by dialogs and previews.
//   CachedVideoPlayer { url: exercise.exerciseVideo; width: parent.width; height: 300 }
AsyncPage {
    id: root
    property string url
    // The corner radius of the picture (0: square).
    property real radius: 0
    implicitHeight: item ? item.implicitHeight : 200

    model: CachedVideoPlayerModel {
        id: lookup
        url: root.url
    }
    loading: VideoLoading {}
    content: ZafiVideoPlayer {
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        url: root.url // qmllint disable unqualified
        file: lookup.file // qmllint disable unqualified
        radius: root.radius // qmllint disable unqualified
    }
    error: Item {
        implicitHeight: message.implicitHeight
        ZafiText {
            id: message
            anchors.centerIn: parent
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("Oops, something unexpected happened")
            style: App.theme.textTheme.bodyLarge
        }
    }
}
