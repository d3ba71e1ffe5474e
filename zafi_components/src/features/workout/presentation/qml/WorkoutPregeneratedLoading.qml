import QtQuick
import Zafi

// The pre-made sessions while they load: a title bar and six tile placeholders under a sweep.
StackScaffold {
    backgroundColor: App.colors.sessionLight
    foregroundColor: App.colors.sessionsBackground.valid ? App.colors.sessionsBackground : "white"

    ZafiSheen {
        anchors.fill: parent
        baseColor: "#E0E0E0"
        highlightColor: "#F5F5F5"
        Column {
            width: parent.width
            PlaceholderBox { x: 100; width: parent.width - 200; height: 36 }
            Item { width: 1; height: 36 }
            Grid {
                id: grid
                x: 24
                columns: 2
                rowSpacing: 24
                columnSpacing: 8
                readonly property real tileWidth: (parent.width - 48 - columnSpacing) / 2
                Repeater {
                    model: 6
                    Item {
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        width: grid.tileWidth // qmllint disable unqualified
                        height: 180
                        PlaceholderBox { width: parent.width; height: parent.height - 16; radius: 20 }
                        PlaceholderBox { y: parent.height - 8; width: 80; height: 8 }
                    }
                }
            }
        }
    }
}
