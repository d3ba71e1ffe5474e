import QtQuick
import QtMultimedia

// The bare QML form of the floor: a MediaPlayer shown by a VideoOutput, nothing else. The
// backend ignores `loops`, so it starts again by hand at the end of the media.
Item {
    id: root
    required property url videoSource
    required property bool sound
    width: 390
    height: 844

    MediaPlayer {
        id: player
        source: root.videoSource
        videoOutput: output
        // Only with a device: Qt 6.4's ffmpeg backend crashes playing sound without one.
        audioOutput: root.sound ? audio : null
        onMediaStatusChanged: if (mediaStatus === MediaPlayer.EndOfMedia) restart.start()
    }
    AudioOutput { id: audio }
    Timer {
        id: restart
        interval: 0
        onTriggered: {
            player.setPosition(0)
            player.play()
        }
    }
    VideoOutput {
        id: output
        objectName: "video"
        width: 390
        height: 375
    }
    Component.onCompleted: player.play()
}
