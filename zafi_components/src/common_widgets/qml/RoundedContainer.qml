import QtQuick
import Zafi

// A white rounded box with a drop shadow; with tapAction (a function) its whole area answers a
// tap with an ink highlight clipped to its corners, without one it does not react at all. A
// tappable box is a button named accessibleName for screen readers and the keyboard (ZafiTapArea).
//
//   RoundedContainer { width: 180; height: 180; tapAction: () => Navigator.push(Routes.assessments())
//                      ZafiIcon { ... } }
//
// The corner radius is borderRadius (20), the colour white unless color is set; the shadow
// defaults to #29000000 offset (2, 3) blur 6 (shadowColor "transparent" for none).
Item {
    id: container
    default property alias content: inner.data
    property var tapAction: null
    property real borderRadius: 20
    property color color
    property color shadowColor: "#29000000"
    property real shadowOffsetX: 2
    property real shadowOffsetY: 3
    property real shadowBlur: 6
    property real shadowSpread: 0
    property color splashColor: "#1F000000"
    property string accessibleName
    property string accessibleDescription
    readonly property real radius: borderRadius
    readonly property bool tappable: typeof tapAction === "function"
    readonly property alias pressed: mouse.pressed
    property alias backAction: mouse.backAction

    // As large as its (first) content item wants to be, unless sized by its user.
    implicitWidth: inner.children.length > 0 ? inner.children[0].implicitWidth : 0
    implicitHeight: inner.children.length > 0 ? inner.children[0].implicitHeight : 0

    Rectangle {
        id: box
        anchors.fill: parent
        radius: container.radius
        color: container.color.valid ? container.color : "white"
        ZafiShadow {
            radius: box.radius
            color: container.shadowColor
            offsetX: container.shadowOffsetX
            offsetY: container.shadowOffsetY
            blur: container.shadowBlur
            spread: container.shadowSpread
        }
    }
    // The content lies in the tap area, so that a screen reader finds it in the button it makes.
    ZafiTapArea {
        id: mouse
        anchors.fill: parent
        active: container.tappable
        accessibleName: container.accessibleName
        accessibleDescription: container.accessibleDescription
        focusRadius: container.radius
        onActivated: {
            const action = container.tapAction
            if (typeof action === "function")
                action()
        }
        Item {
            id: inner
            anchors.fill: parent
        }
        Rectangle {
            anchors.fill: parent
            radius: container.radius
            color: container.splashColor
            visible: container.tappable && mouse.pressed
        }
    }
}
