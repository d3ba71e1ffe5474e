import QtQuick
import Zafi

// The health score page while its data loads: placeholders laid out like the page under a
// sweeping band.
StackScaffold {
    id: screen
    objectName: "healthScoreLoading"
    backgroundColor: App.colors.healthScoreLight
    foregroundColor: App.colors.healthScoreBackground

    ZafiSheen {
        anchors.fill: parent
        baseColor: "#E0E0E0"      // grey 300
        highlightColor: "#F5F5F5" // grey 100

        Column {
            width: parent.width
            TitlePlaceholder {
                anchors.horizontalCenter: parent.horizontalCenter
                titleWidth: 200
            }
            Item { width: 1; height: 24 }
            PlaceholderBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 275
                height: 245
                radius: 10
            }
            Item { width: 1; height: 48 }
            PlaceholderBox { x: 24; width: 200; height: 24 }
            Item { width: 1; height: 16 }
            Repeater {
                model: 4
                delegate: Item {
                    width: 110
                    height: 58
                    x: 24
                    PlaceholderBox { width: 110; height: 50; radius: 10 }
                }
            }
        }
    }
}
