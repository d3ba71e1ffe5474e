import QtQuick
import Zafi

// The session builder while its questions load: a title bar and four tile placeholders.
ZafiScaffold {
    backgroundColor: App.colors.sessionLight
    foregroundColor: App.colors.sessionsBackground
    heightTop: 100
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }

    ZafiSheen {
        anchors.fill: parent
        anchors.margins: 24
        baseColor: "#E0E0E0"
        highlightColor: "#F5F5F5"
        Column {
            width: parent.width
            spacing: 8
            PlaceholderBox { x: 60; width: parent.width - 120; height: 30 }
            Repeater {
                model: 4
                PlaceholderBox { width: parent.width; height: 85; radius: 20 }
            }
        }
    }
}
