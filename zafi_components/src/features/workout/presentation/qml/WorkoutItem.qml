import QtQuick
import Zafi

// A pre-made session tile of the grid and of the category rows: its image in a 160 square and
// its name below. Reads the roles of a WorkoutTemplateTiles row.
Column {
    id: item
    required property int index
    required property string name
    required property string imageUrl
    property var tiles
    width: 160
    spacing: 8

    RoundedContainer {
        width: 160
        height: 160
        color: App.colors.sessionsItemsBackground.valid ? App.colors.sessionsItemsBackground : "white"
        accessibleName: item.name
        tapAction: () => item.tiles.tap(item.index)
        CachedImage {
            width: 160
            height: 160
            imageUrl: item.imageUrl
            fit: Image.PreserveAspectCrop
            layer.enabled: false
        }
    }
    ZafiText {
        width: 160
        horizontalAlignment: Text.AlignHCenter
        text: item.name
        style: App.theme.textTheme.bodyMedium
        color: App.colors.zafiBlack
        exposed: false // the picture's button says it
        // The caption opens the session too: it names the tile above it.
        MouseArea { anchors.fill: parent; onClicked: item.tiles.tap(item.index) }
    }
}
