import QtQuick
import Zafi

// A recommended session: image (or the empty-image placeholder), name, length and description.
RoundedContainer {
    id: item
    required property int index
    required property string name
    required property string imageUrl
    required property string durationText
    required property string description
    property var tiles

    height: row.implicitHeight + 32
    color: App.colors.sessionsItemsBackground.valid ? App.colors.sessionsItemsBackground : "white"
    accessibleName: item.name
    tapAction: () => item.tiles.tap(item.index)

    Row {
        id: row
        x: 16
        y: 16
        width: item.width - 32
        spacing: 16
        Item {
            width: 72
            height: 72
            EmptyImage { anchors.fill: parent; visible: item.imageUrl === "" }
            CachedImage {
                anchors.fill: parent
                visible: item.imageUrl !== ""
                imageUrl: item.imageUrl
                fit: Image.PreserveAspectCrop
            }
        }
        Column {
            width: row.width - 72 - 16
            spacing: 8
            Item {
                width: parent.width
                height: Math.max(nameText.height, duration.height)
                ZafiText {
                    id: nameText
                    width: Math.min(180, parent.width - duration.width - 4)
                    text: item.name
                    style: App.theme.textTheme.titleSmall
                    color: App.colors.zafiNavy
                    wrapMode: Text.NoWrap
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                ZafiText {
                    id: duration
                    anchors.right: parent.right
                    text: item.durationText
                    style: App.theme.textTheme.labelSmall
                    color: App.colors.session
                    wrapMode: Text.NoWrap
                }
            }
            ZafiText {
                width: Math.min(200, parent.width)
                text: item.description
                style: App.theme.textTheme.bodyMedium
                color: App.colors.zafiGrey
                maximumLineCount: 3
                elide: Text.ElideRight
            }
        }
    }
}
