import QtQuick
import Zafi

// The footer "Powered by" with the small logo: 60 high with 16 free at the bottom, filled with
// backgroundColor (white when unset). showShadow casts a shadow above it (off wherever it is used).
Rectangle {
    id: footer
    property color backgroundColor
    property bool showShadow: false
    implicitHeight: 60
    color: backgroundColor.valid ? backgroundColor : "white"

    ZafiShadow {
        hidden: !footer.showShadow
        color: "#29000000"
        offsetY: -3
        blur: 6
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.verticalCenter: parent.top
        anchors.verticalCenterOffset: (parent.height - 16) / 2
        spacing: 4
        ZafiText {
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("Powered by")
            style: App.theme.textTheme.bodyMedium
            wrapMode: Text.NoWrap
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "image://asset/assets/zafi_logo_small.png"
            height: 16
            sourceSize.height: 48
            fillMode: Image.PreserveAspectFit
            smooth: true
            mipmap: true
        }
    }
}
