import QtQuick
import Zafi

// The four questions as expandable tiles (one open at a time; a tile opens once the question
// before it has an answer) and "BUILD SESSION", enabled by the validity rule.
ZafiScaffold {
    id: root
    property SessionBuilderPageModel model

    backgroundColor: App.colors.sessionLight
    foregroundColor: App.colors.sessionsBackground
    heightTop: 200
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }
    floatingActionButton: ZafiButton {
        objectName: "buildSessionButton"
        text: qsTr("BUILD SESSION")
        color: App.colors.session
        enabled: root.model.valid
        onClicked: root.model.buildSession()
    }

    Flickable {
        id: scroll
        objectName: "builderList"
        anchors.fill: parent
        contentHeight: column.height + 96
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: column
            width: scroll.width
            spacing: 16
            ShadowedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Session Builder")
                heading: true
                style: App.theme.textTheme.headlineLarge
                color: App.colors.session
            }
            // A new key makes a new list: every tile closed.
            Loader {
                id: questions
                objectName: "list-questions-" + root.model.currentKey
                width: parent.width
                sourceComponent: tileList
                property int key: root.model.currentKey
                onKeyChanged: { sourceComponent = null; sourceComponent = tileList }
            }
        }
    }

    Component {
        id: tileList
        ExpandedTileList {
            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
            width: questions.width // qmllint disable unqualified
            itemCount: root.model.questionCount // qmllint disable unqualified
            itemBuilder: Component {
                ExpandedTile {
                    id: tile
                    readonly property var q: root.model.question(index) // qmllint disable unqualified
                    objectName: "question-" + index
                    enabled: q.enabled
                    accessibleName: q.type
                    title: Row {
                        spacing: 16
                        height: Math.max(26, typeText.height, selectedText.height)
                        ZafiIcon { name: tile.q.icon; color: App.colors.iconsColor; size: 26 }
                        ZafiText {
                            id: typeText
                            width: (parent.width - 26 - 32) * 3 / 5
                            text: tile.q.type
                            style: App.theme.textTheme.titleLarge
                            color: App.colors.zafiNavy
                        }
                        ZafiText {
                            id: selectedText
                            width: (parent.width - 26 - 32) * 2 / 5
                            text: tile.q.answersSelected
                            style: App.theme.textTheme.bodyMedium
                        }
                    }
                    trailing: IconStatus { visible: tile.q.answersSelected !== ""; size: 25 }
                    content: Column {
                        Rectangle { width: parent.width; height: 0.5; color: App.colors.zafiBlack }
                        Item { width: 1; height: 24 }
                        ZafiText {
                            width: parent.width
                            text: tile.q.question
                            style: App.theme.textTheme.bodyMedium
                        }
                        Item { width: 1; height: 24 }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: tile.q.answers
                                delegate: CustomRectableButton {
                                    required property int index
                                    required property string description
                                    required selected
                                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                                    buttonSize: Qt.size(Math.min(tile.q.buttonWidth, parent.width), tile.q.buttonHeight) // qmllint disable unqualified
                                    text: description
                                    multipleChoice: tile.q.multipleChoice // qmllint disable unqualified
                                    onTapped: root.model.toggle(tile.index, index) // qmllint disable unqualified
                                }
                            }
                        }
                        Item { width: 1; height: 24 }
                    }
                }
            }
        }
    }
}
