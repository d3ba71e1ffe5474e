import QtQuick
import Zafi

// Shown where a video cannot be played.
Item {
    id: empty
    implicitHeight: 85 + 32

    Rectangle {
        anchors.fill: parent
        anchors.margins: 16
        radius: 10
        color: App.colors.zafiBeige

        Image {
            anchors.centerIn: parent
            height: 85
            sourceSize.height: 85
            fillMode: Image.PreserveAspectFit
            source: "qrc:/Zafi/assets/empty_video.svg"
        }
        ZafiText {
            anchors.centerIn: parent
            width: parent.width - 16
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qsTr("No video found for this exercise")
            style: App.theme.textTheme.titleSmall
        }
    }
}
