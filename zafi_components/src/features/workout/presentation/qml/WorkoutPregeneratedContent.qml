import QtQuick
import Zafi

// "Your Sessions": the empty message, the grid of every session, or the recommended sessions
// followed by the host's categories.
StackScaffold {
    id: root
    property SessionsPageModel model

    backgroundColor: App.colors.sessionLight
    foregroundColor: App.colors.sessionsBackground.valid ? App.colors.sessionsBackground : "white"

    Flickable {
        id: scroll
        objectName: "sessionsList"
        anchors.fill: parent
        contentHeight: column.height + 24
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column
            width: scroll.width

            ShadowedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Your Sessions")
                heading: true
                style: App.theme.textTheme.headlineLarge
                color: App.colors.session
                shadowOffset: 3
            }
            Item { width: 1; height: 40 }

            // Nothing at all
            Column {
                visible: root.model.layout === SessionsPageModel.Empty
                width: parent.width
                Item { width: 1; height: 150 }
                ZafiText {
                    x: 76
                    width: parent.width - 152
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("You don\u2019t have any sessions yet!")
                    style: App.theme.textTheme.titleLarge
                    color: App.colors.zafiNavy
                }
            }

            // Every session, two to a row; each row as high as its tallest tile
            Grid {
                id: grid
                visible: root.model.layout === SessionsPageModel.Grid
                x: 24
                columns: 2
                rowSpacing: 24
                columnSpacing: 8
                readonly property real tileWidth: (column.width - 48 - columnSpacing) / 2
                Repeater {
                    model: root.model.layout === SessionsPageModel.Grid ? root.model.workouts : null
                    delegate: WorkoutItem {
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        tiles: root.model.workouts // qmllint disable unqualified
                        width: grid.tileWidth // qmllint disable unqualified
                    }
                }
            }

            // Recommended, then the categories
            Column {
                visible: root.model.layout === SessionsPageModel.Sections
                width: parent.width
                ZafiText {
                    x: 16
                    text: qsTr("Recommended for you")
                    heading: true
                    style: App.theme.textTheme.labelMedium
                    color: App.colors.zafiBlack
                }
                Item { width: 1; height: 16 }
                Repeater {
                    model: root.model.layout === SessionsPageModel.Sections ? root.model.recommended : null
                    delegate: Item {
                        id: slot
                        required property int index
                        required property string name
                        required property string imageUrl
                        required property string durationText
                        required property string description
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        width: column.width // qmllint disable unqualified
                        height: recommended.height + 8
                        WorkoutRecommendedItem {
                            id: recommended
                            x: 16
                            width: parent.width - 32
                            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                            tiles: root.model.recommended // qmllint disable unqualified
                            index: slot.index
                            name: slot.name
                            imageUrl: slot.imageUrl
                            durationText: slot.durationText
                            description: slot.description
                        }
                    }
                }
                Column {
                    x: 16
                    width: parent.width - 32
                    topPadding: 32
                    bottomPadding: 32
                    Repeater {
                        model: root.model.layout === SessionsPageModel.Sections ? root.model.categories : null
                        delegate: Column {
                            id: category
                            required property string name
                            required property var tiles
                            width: parent.width
                            bottomPadding: 24
                            spacing: 16
                            ZafiText {
                                text: category.name
                                heading: true
                                style: App.theme.textTheme.labelMedium
                                color: App.colors.zafiBlack
                            }
                            ListView {
                                width: parent.width
                                height: contentItem.childrenRect.height
                                orientation: ListView.Horizontal
                                spacing: 8
                                clip: true
                                model: category.tiles
                                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                                delegate: WorkoutItem { tiles: category.tiles } // qmllint disable unqualified
                            }
                        }
                    }
                }
            }
        }
    }
}
