import QtQuick
import Zafi

// An answer button of the session builder: a white box with its text centred, bordered in the
// session colour and bold while selected. The whole box takes the tap.
Item {
    id: button
    property size buttonSize: Qt.size(75, 75)
    property string text
    property bool selected: false
    signal tapped()

    width: buttonSize.width
    height: buttonSize.height
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: tapped()

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 10
        color: "white"
        border.width: 1
        border.color: button.selected ? App.colors.session : "white"
        ZafiShadow { radius: box.radius; color: "#29000000"; offsetX: 0; offsetY: 2; blur: 4 }
    }
    ZafiText {
        anchors.fill: parent
        anchors.margins: 4
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: button.text
        style: App.theme.textTheme.bodyMedium
        color: button.selected ? App.colors.zafiNavy : (style.color !== undefined ? style.color : App.colors.zafiBlack)
        weight: button.selected ? Font.Bold : style.fontWeight
        Accessible.ignored: true
    }
    MouseArea {
        anchors.fill: parent
        onClicked: button.tapped()
    }
}
