import QtQuick
import Zafi

// One row of the assessment list: thumbnail, title and description, and the completion mark.
RoundedContainer {
    id: row
    property string title
    property string description
    property string imageUrl
    property bool isComplete
    signal tapped()

    height: content.height + 24
    borderRadius: 20
    color: App.colors.assessmentsItemsBackground.valid ? App.colors.assessmentsItemsBackground : App.colors.zafiBeige
    tapAction: () => row.tapped()
    accessibleName: row.title
    accessibleDescription: row.isComplete ? qsTr("Completed. %1").arg(row.description) : row.description

    Item {
        id: content
        x: 12
        y: 12
        width: row.width - 24
        height: Math.max(82, texts.implicitHeight)

        Rectangle {
            id: thumbnail
            width: 82
            height: 82
            radius: 10
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
            CachedImage {
                anchors.fill: parent
                imageUrl: row.imageUrl
                fit: Image.PreserveAspectFit
            }
        }
        Column {
            id: texts
            anchors.left: thumbnail.right
            anchors.leftMargin: 16
            anchors.right: mark.left
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            ZafiText {
                width: parent.width
                text: row.title
                style: App.theme.textTheme.titleSmall
                color: App.colors.zafiBlack
                maximumLineCount: 1
                elide: Text.ElideRight
                wrapMode: Text.NoWrap
            }
            ZafiText {
                width: parent.width
                text: row.description
                style: App.theme.textTheme.bodyMedium
                color: App.colors.zafiGrey
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Item {
            id: mark
            width: 25
            height: 25
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            IconStatus {
                visible: row.isComplete
                size: 25
            }
        }
    }
}
