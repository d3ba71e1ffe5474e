import QtQuick
import Zafi

// A looping video with sound, from the cache when it holds a copy, else streamed while the
// cache fills. Used by dialogs and previews.
//   CachedVideoPlayer { url: exercise.exerciseVideo; width: parent.width; height: 300 }
Item {
    id: root
    property string url
    implicitHeight: content.item ? (content.item as Item).implicitHeight : 200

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
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            url: root.url // qmllint disable unqualified
            file: lookup.file // qmllint disable unqualified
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
