import QtQuick
import Zafi

// The app bar of the application theme: the title centred in the theme's title style, filled
// with the primary colour and white content, or transparent with primary-coloured content when
// the host asks for a transparent bar. Actions go on the right.
//
//   ZafiAppBar { title: "Assessments" }
//   ZafiAppBar { titleItem: Image { ... }; gradient: Gradient { ... }; elevation: 3
//                CloseSdkButton { iconColor: "white" } }
//
// elevation casts a shadow below the bar (none while the theme hides shadows). Sized as the
// Basic style sizes a tool bar and built on Qt Quick's own items: the start page needs neither
// the Controls style nor the templates. Screen readers see a tool bar.
Item {
    id: bar
    property string title
    property Item titleItem: null
    property color backgroundColor: App.theme.appBar.backgroundColor
    property Gradient gradient: null
    property real elevation: 0
    readonly property color contentColor: App.theme.appBar.iconColor
    default property alias actions: actionRow.data
    implicitWidth: actionRow.implicitWidth
    implicitHeight: 56
    z: 1 // the shadow falls on the page below
    Accessible.role: Accessible.ToolBar

    onTitleItemChanged: if (titleItem) titleItem.parent = titleSlot
    Component.onCompleted: if (titleItem) titleItem.parent = titleSlot

    Rectangle {
        anchors.fill: parent
        color: bar.backgroundColor
        gradient: bar.gradient
        ElevationShadow { elevation: bar.elevation }
    }

    Text {
        anchors.centerIn: parent
        visible: bar.titleItem === null
        text: bar.title
        Accessible.role: Accessible.Heading
        Accessible.name: text
        Accessible.ignored: !visible || text === "" || AccessibleLayer.covered
        color: bar.contentColor
        font: App.theme.appBar.titleStyle.font
    }
    Item {
        id: titleSlot
        anchors.centerIn: parent
        width: childrenRect.width
        height: childrenRect.height
    }
    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
    }
}
