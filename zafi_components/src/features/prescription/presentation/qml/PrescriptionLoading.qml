import QtQuick
import Zafi

// The player's placeholder while the exercise or its video is looked up.
ZafiScaffold {
    objectName: "prescriptionLoading"
    backgroundColor: App.colors.prescriptionsLight
    foregroundColor: App.colors.prescriptionsBackground
    heightTop: 72
    contentTopPadding: 48

    ZafiSheen {
        id: sheen
        anchors.fill: parent
        baseColor: "#E0E0E0"      // grey 300
        highlightColor: "#F5F5F5" // grey 100
        Column {
            width: sheen.width
            PlaceholderBox { anchors.horizontalCenter: parent.horizontalCenter; width: 225; height: 110; radius: 20 }
            Item { width: 1; height: 24 }
            PlaceholderBox { anchors.horizontalCenter: parent.horizontalCenter; width: 100; height: 50 }
            Item { width: 1; height: 16 }
            PlaceholderBox { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 300; radius: 10 }
            Item { width: 1; height: 40 }
            PlaceholderBox { anchors.horizontalCenter: parent.horizontalCenter; width: 300; height: 125; radius: 10 }
        }
        PlaceholderBox {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            width: 160
            height: 20
        }
    }
}
