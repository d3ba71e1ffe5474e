import QtQuick
import Zafi

// The spinner of a page that waits: a quarter of a ring turning clockwise, 100 across with a
// stroke 20 wide in zafiNavy unless told otherwise. It turns only while it is visible.
//   CircularProgressIndicator { anchors.centerIn: parent }
ProgressRing {
    id: ring
    objectName: "circularProgressIndicator"
    width: 100
    height: 100
    strokeWidth: 20
    color: App.colors.zafiNavy
    trackColor: "transparent"
    maximum: 100
    value: 25
    startAngle: -90
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Loading")

    RotationAnimator on rotation {
        from: 0
        to: 360
        duration: 1200
        loops: Animation.Infinite
        running: ring.visible
    }
}
