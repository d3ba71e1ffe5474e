import QtQuick
import Zafi

// The list's loading placeholder: a title bar and five row placeholders under a sweeping sheen.
ZafiScaffold {
    backgroundColor: App.colors.assessmentsLight
    foregroundColor: App.colors.assessmentsBackground
    heightTop: 220
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }

    ZafiSheen {
        id: sheen
        anchors.fill: parent
        baseColor: "#E0E0E0"      // grey 300
        highlightColor: "#F5F5F5" // grey 100
        Column {
            width: sheen.width
            PlaceholderBox {
                x: 100
                width: parent.width - 200
                height: 36
            }
            Item { width: 1; height: 36 }
            Repeater {
                model: 5
                Item {
                    width: parent.width
                    height: tile.height
                    ListTileContentPlaceholder {
                        id: tile
                        x: 16
                        width: parent.width - 32
                    }
                }
            }
        }
    }
}
