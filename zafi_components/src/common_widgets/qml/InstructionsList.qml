import QtQuick
import Zafi

// A vertical timeline of instructions: a dot in a white circle beside each text, joined to the
// next one by a thin line.
//
//   InstructionsList { instructions: exercise.cues; indicatorColor: App.colors.prescriptions }
//
// It scrolls when its height is smaller than the list.
Flickable {
    id: list
    property var instructions: []
    property color indicatorColor: App.colors.assessments

    implicitWidth: 300
    implicitHeight: column.implicitHeight
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    interactive: contentHeight > height

    Column {
        id: column
        width: list.width
        Repeater {
            model: list.instructions
            delegate: Item {
                id: entry
                required property int index
                required property var modelData
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                width: column.width // qmllint disable unqualified
                height: text.implicitHeight + 32

                Rectangle {
                    // The line down to the next entry's indicator.
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    visible: entry.index < list.instructions.length - 1 // qmllint disable unqualified
                    x: 8 - width / 2
                    y: 16
                    width: 1
                    height: entry.height
                    color: App.colors.zafiBlack
                    opacity: 0.5
                }
                Rectangle {
                    id: indicator
                    y: 8
                    width: 16
                    height: 16
                    radius: 8
                    color: "white"
                    ZafiShadow { radius: indicator.radius; color: "#29000000"; offsetY: 2; blur: 4 }
                    Rectangle {
                        anchors.centerIn: parent
                        width: 10
                        height: 10
                        radius: 5
                        color: "transparent"
                        border.width: 1
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        border.color: list.indicatorColor // qmllint disable unqualified
                    }
                }
                ZafiText {
                    id: text
                    x: 32
                    y: 16
                    width: parent.width - 32
                    text: String(entry.modelData)
                    style: App.theme.textTheme.bodyMedium
                }
            }
        }
    }
}
