import QtQuick
import Zafi

// The header and one section per body segment (its label and a row of exercise tiles), or the
// empty message when nothing is prescribed.
ZafiScaffold {
    id: root
    property PrescriptionsPageModel pageModel

    backgroundColor: App.colors.prescriptionsLight
    foregroundColor: App.colors.prescriptionsBackground
    heightTop: 220
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }

    Flickable {
        id: list
        objectName: "prescriptionsList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick // can be pulled even when short
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column
            width: list.width

            Column {
                x: 56
                width: parent.width - 112
                bottomPadding: 36
                spacing: 8
                Item {
                    width: parent.width
                    height: title.implicitHeight
                    // The text shadow: a faint copy 1 below the title.
                    ZafiText {
                        y: 1
                        width: parent.width
                        visible: !App.colors.hideDropShadow
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: title.text
                        style: App.theme.textTheme.headlineLarge
                        color: "#29000000"
                        exposed: false
                    }
                    ZafiText {
                        id: title
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Prescriptions")
                        style: App.theme.textTheme.headlineLarge
                        color: App.colors.prescriptions
                        heading: true
                    }
                }
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: qsTr("Assessment-driven exercises curated for you. Try each one for a minute, or more!")
                    style: App.theme.textTheme.bodyMedium
                }
            }

            PrescriptionsEmptyList {
                visible: root.pageModel.empty
                width: parent.width
            }

            Repeater {
                model: root.pageModel.sections
                delegate: Column {
                    id: section
                    required property string label
                    required property var tiles
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    width: column.width // qmllint disable unqualified
                    topPadding: 12
                    bottomPadding: 36
                    spacing: 12

                    ZafiText {
                        x: 24
                        width: parent.width - 24
                        text: section.label
                        style: App.theme.textTheme.labelSmall
                        heading: true
                    }
                    ListView {
                        id: row
                        objectName: "prescriptionsRow"
                        width: parent.width
                        height: contentItem.childrenRect.height
                        orientation: ListView.Horizontal
                        leftMargin: 16
                        rightMargin: 16
                        spacing: 8
                        model: section.tiles
                        delegate: PrescribedExeciseItem {
                            required property string title
                            required property string imageUrl
                            required property int position
                            titleText: title
                            imageSource: imageUrl
                            tapAction: () => root.pageModel.open(position)
                        }
                    }
                }
            }
        }
    }
}
