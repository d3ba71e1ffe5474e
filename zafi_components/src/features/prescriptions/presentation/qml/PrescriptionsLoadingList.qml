import QtQuick
import Zafi

// The list's loading placeholder: the title and text bars and three rows of tiles under a
// sweeping sheen.
ZafiScaffold {
    objectName: "prescriptionsLoading"
    backgroundColor: App.colors.prescriptionsLight
    foregroundColor: App.colors.prescriptionsBackground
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
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150
                height: 36
            }
            Item { width: 1; height: 8 }
            PlaceholderBox {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 250
                height: 16
            }
            Item { width: 1; height: 36 }
            Repeater {
                model: 3
                GridContentPlaceholder {}
            }
        }
    }
}
