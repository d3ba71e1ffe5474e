import QtQuick
import QtQuick.Layouts
import Zafi

// The frame of the relief flow's welcome and success pages: the close button at the top right,
// the image card, a headline and a message, and the page's buttons (its children) at the bottom.
// Screens less than 670 high get smaller gaps above and below the card; on a screen still too
// short for all of it the page scrolls.
Rectangle {
    id: frame
    property string title
    property string message
    default property alias buttons: buttonColumn.data
    readonly property bool smallScreen: height < 670

    color: App.colors.assessmentsLight

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, column.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: true

        ColumnLayout {
            id: column
            width: parent.width
            height: Math.max(frame.height, implicitHeight)
            spacing: 0

            CustomCloseButton {
                Layout.alignment: Qt.AlignRight | Qt.AlignTop
                Layout.rightMargin: 24
                Layout.topMargin: 8
            }
            Item { Layout.preferredHeight: frame.smallScreen ? 32 : 64 }
            RoundedContainer {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 180
                Layout.preferredHeight: 180
                Image {
                    anchors.fill: parent
                    anchors.margins: 16
                    source: "qrc:/Zafi/assets/empty_image.svg"
                    sourceSize.width: 148
                    sourceSize.height: 148
                    fillMode: Image.PreserveAspectFit
                    Accessible.ignored: true
                }
            }
            Item { Layout.preferredHeight: frame.smallScreen ? 72 : 176 }
            ZafiText {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: frame.title
                style: App.theme.textTheme.headlineLarge
                color: App.colors.zafiNavy
                heading: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { Layout.preferredHeight: 16 }
            ZafiText {
                Layout.fillWidth: true
                Layout.leftMargin: 24
                Layout.rightMargin: 24
                text: frame.message
                style: App.theme.textTheme.bodyLarge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Item { Layout.fillHeight: true; Layout.minimumHeight: 24 }
            Column {
                id: buttonColumn
                Layout.fillWidth: true
                Layout.bottomMargin: 24
                spacing: 8
            }
        }
    }
}
