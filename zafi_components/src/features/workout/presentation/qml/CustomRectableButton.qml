import QtQuick
import Zafi

// An answer button of the session builder: a white box with its text centred, bordered in the
// session colour and bold while selected. The whole box takes the tap.
Item {
    id: button
    property size buttonSize: Qt.size(75, 75)
    property string text
    property bool selected: false
    property bool multipleChoice: false
    signal tapped()

    width: buttonSize.width
    height: buttonSize.height

    ZafiTapArea {
        id: area
        anchors.fill: parent
        // One answer of a single-choice question is a radio button, of a multiple-choice one a check box.
        accessibleRole: button.multipleChoice ? Accessible.CheckBox : Accessible.RadioButton
        accessibleName: button.text
        checked: button.selected
        focusRadius: 10
        onActivated: button.tapped()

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
            color: button.selected ? App.colors.zafiNavy : (style.color.valid ? style.color : App.colors.zafiBlack)
            weight: button.selected ? Font.Bold : style.fontWeight
            exposed: false
        }
    }
}
