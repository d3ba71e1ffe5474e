import QtQuick

// The placeholder of a video that is not ready: one white box under a sweeping grey sheen.
Item {
    id: loading
    implicitHeight: 200

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 20
        property real phase: -0.4
        NumberAnimation on phase {
            from: -0.4
            to: 1.4
            duration: 1500
            loops: Animation.Infinite
            running: loading.visible
        }
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#E0E0E0" }
            GradientStop { position: Math.min(1, Math.max(0, box.phase - 0.3)); color: "#E0E0E0" }
            GradientStop { position: Math.min(1, Math.max(0, box.phase)); color: "#F5F5F5" }
            GradientStop { position: Math.min(1, Math.max(0, box.phase + 0.3)); color: "#E0E0E0" }
            GradientStop { position: 1.0; color: "#E0E0E0" }
        }
    }
}
