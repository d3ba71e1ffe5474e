import QtQuick
import Zafi

// One section of the directory: a lead line, the section's heading in its colour and a card with
// the section's picture that opens it.
Column {
    id: section
    property string lead
    property string title
    property color sectionColor
    property string thumbnail
    signal opened()

    ZafiText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: section.lead
        style: App.theme.textTheme.bodyLarge
    }
    ZafiText {
        anchors.horizontalCenter: parent.horizontalCenter
        text: section.title
        heading: true
        style: App.theme.textTheme.headlineLarge
        color: section.sectionColor
    }
    Item { width: 1; height: 8 }
    RoundedContainer {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 260
        height: 220
        borderRadius: 10
        shadowOffsetX: 0
        shadowOffsetY: 3
        shadowBlur: 6
        splashColor: Qt.rgba(section.sectionColor.r, section.sectionColor.g, section.sectionColor.b, 0.24)
        accessibleName: qsTr("%1 card").arg(section.title)
        tapAction: () => section.opened()

        Item {
            // Inset by 2; the picture sits in the middle, 200 wide, with rounded corners.
            anchors.fill: parent
            anchors.margins: 2
            Image {
                anchors.centerIn: parent
                width: 200
                height: implicitHeight > 0 ? 200 * implicitHeight / implicitWidth : 180
                // decoded off the UI thread at the size shown; the card draws at once without it
                sourceSize.width: 200
                asynchronous: true
                fillMode: Image.PreserveAspectFit
                smooth: true
                source: "image://asset/" + section.thumbnail
            }
        }
    }
}
