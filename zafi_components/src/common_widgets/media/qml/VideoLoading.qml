import QtQuick
import Zafi

// The placeholder of a video that is not ready: one white box under a sweeping grey sheen.
Item {
    id: loading
    implicitHeight: 200

    ZafiSheen {
        anchors.fill: parent
        baseColor: "#E0E0E0"
        highlightColor: "#F5F5F5"
        running: loading.visible
        PlaceholderBox {
            width: loading.width
            height: loading.height
            radius: 20
        }
    }
}
