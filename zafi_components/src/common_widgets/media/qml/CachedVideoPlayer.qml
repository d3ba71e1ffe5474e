import QtQuick
import Zafi

// A looping video with sound, from the cache when it holds a copy, else streamed while the
// cache fills. Used by dialogs and previews.
//   CachedVideoPlayer { url: exercise.exerciseVideo; width: parent.width; height: 300 }
Item {
    id: root
    property string url
    // The corner radius of the picture (0: square).
    property real radius: 0
    implicitHeight: content.item ? content.item.implicitHeight : 200

    CachedVideoPlayerModel {
        id: lookup
        url: root.url
    }
    Loader {
        id: content
        anchors.fill: parent
        sourceComponent: lookup.hasError ? failed : lookup.loading ? loading : player
    }
    Component {
        id: player
        ZafiVideoPlayer {
            url: root.url
            file: lookup.file
            radius: root.radius
        }
    }
    Component {
        id: loading
        VideoLoading {}
    }
    Component {
        id: failed
        Item {
            implicitHeight: message.implicitHeight
            ZafiText {
                id: message
                anchors.centerIn: parent
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Oops, something unexpected happened"
                style: App.theme.textTheme.bodyLarge
            }
        }
    }
}
