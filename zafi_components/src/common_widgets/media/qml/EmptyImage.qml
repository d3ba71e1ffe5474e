import QtQuick
import Zafi

// Shown in the place of an image that has no URL.
Rectangle {
    id: empty
    radius: 10
    color: App.colors.zafiBeige

    Image {
        anchors.fill: parent
        anchors.margins: 8
        sourceSize.height: Math.max(1, height)
        fillMode: Image.PreserveAspectFit
        // Read only while shown (at once, before the frame that shows it): a hidden placeholder,
        // as under every network image that has its URL, would decode it for nothing, the first
        // one loading every image format plugin on the UI thread.
        source: empty.visible ? "qrc:/Zafi/assets/empty_video.svg" : ""
    }
    ZafiText {
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("No image found")
        style: App.theme.textTheme.titleSmall
    }
}
