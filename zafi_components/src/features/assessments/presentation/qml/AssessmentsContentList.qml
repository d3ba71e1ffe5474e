import QtQuick
import Zafi

// The header ("Assessments" and the counter) and one section per category.
ZafiScaffold {
    id: root
    property var pageModel

    backgroundColor: App.colors.assessmentsLight
    foregroundColor: App.colors.assessmentsBackground
    heightTop: 220
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }

    ListView {
        id: list
        objectName: "assessmentsList"
        anchors.fill: parent
        flickableDirection: Flickable.VerticalFlick // can be pulled even when short
        boundsBehavior: Flickable.DragAndOvershootBounds
        model: root.pageModel.sections

        header: Column {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            width: list.width // qmllint disable unqualified
            leftPadding: 56
            rightPadding: 56
            bottomPadding: 36
            spacing: 8
            Item {
                width: parent.width - 112
                height: title.implicitHeight
                // The text shadow: a faint copy 1 below the title.
                ZafiText {
                    y: 1
                    width: parent.width
                    exposed: false // the title's shadow
                    visible: !App.colors.hideDropShadow
                    horizontalAlignment: Text.AlignHCenter
                    text: title.text
                    style: App.theme.textTheme.headlineLarge
                    color: "#29000000"
                }
                ZafiText {
                    id: title
                    width: parent.width
                    heading: true
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Assessments")
                    style: App.theme.textTheme.headlineLarge
                    color: App.colors.assessments
                }
            }
            AssessmentCounter { width: parent.width - 112 }
        }

        delegate: Column {
            id: section
            required property string name
            required property var rows
            required property int index
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            width: list.width // qmllint disable unqualified
            bottomPadding: 36

            ZafiText {
                visible: section.name !== ""
                leftPadding: 24
                bottomPadding: 12
                width: parent.width
                text: section.name
                heading: true
                style: App.theme.textTheme.labelMedium
                color: App.colors.zafiBlack
            }
            Repeater {
                model: section.rows
                delegate: Item {
                    id: rowSlot
                    required property string title
                    required property string description
                    required property string imageUrl
                    required property bool isComplete
                    required property int index
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    width: section.width // qmllint disable unqualified
                    height: row.height + 12
                    AssessmentListItem {
                        id: row
                        x: 16
                        width: parent.width - 32
                        title: rowSlot.title
                        description: rowSlot.description
                        imageUrl: rowSlot.imageUrl
                        isComplete: rowSlot.isComplete
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        onTapped: root.pageModel.tap(section.index, rowSlot.index) // qmllint disable unqualified
                    }
                }
            }
        }
    }
}
