import QtQuick
import Zafi

// The app bar row of the assessment page: the back button, a white header box taking the free
// width, and the info button (or a space as wide).
Item {
    id: bar
    property string title
    property bool showInfo: false
    signal info()
    implicitHeight: box.height

    CustomBackButton {
        id: back
        y: 8
    }
    Rectangle {
        id: box
        anchors.left: back.right
        anchors.leftMargin: 16
        anchors.right: right.left
        anchors.rightMargin: 16
        height: label.implicitHeight + 16
        radius: 10
        color: "white"
        ZafiText {
            id: label
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: bar.title
            heading: true
            style: App.theme.textTheme.titleMedium
            color: App.colors.assessmentLabelMedium.valid ? App.colors.assessmentLabelMedium : App.colors.assessments
        }
    }
    Item {
        id: right
        anchors.right: parent.right
        width: 35
        height: 35
        RoundedButton {
            y: 8
            visible: bar.showInfo
            icon: "assets/icon_info.svg"
            accessibleName: qsTr("Info")
            onTapped: bar.info()
        }
    }
}
