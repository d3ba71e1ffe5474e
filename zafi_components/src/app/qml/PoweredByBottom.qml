import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The footer "Powered by" with the small logo.
Rectangle {
    id: footer
    property var backgroundColor: null
    property bool showShadow: false
    implicitHeight: 60
    color: backgroundColor === null || backgroundColor === undefined ? "white" : backgroundColor

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        spacing: 4
        Label {
            anchors.verticalCenter: parent.verticalCenter
            text: "Powered by"
        }
        Image {
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/Zafi/assets/zafi_logo_small.png"
            height: 16
            fillMode: Image.PreserveAspectFit
        }
    }
}
