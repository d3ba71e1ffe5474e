import QtQuick
import Zafi

// The completion mark: a white check on a circle of the success colour. (Every use shows the
// completed state; an incomplete mark is an empty ring.)
Item {
    id: status
    property bool isComplete: true
    property real size: 25
    width: size
    height: size
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: isComplete ? qsTr("Completed") : qsTr("Not completed")
    Accessible.ignored: !visible || AccessibleLayer.covered

    Rectangle {
        id: circle
        anchors.fill: parent
        radius: width / 2
        color: status.isComplete ? App.colors.successState : "white"
        border.width: status.isComplete ? 0 : 2
        border.color: App.colors.successState
        ZafiShadow { radius: circle.radius; color: "#29000000"; offsetY: 3; blur: 6 }
        ZafiIcon {
            anchors.centerIn: parent
            visible: status.isComplete
            name: "assets/icon_check.svg"
            color: "white"
            size: Math.max(1, status.size - 8)
        }
    }
}
