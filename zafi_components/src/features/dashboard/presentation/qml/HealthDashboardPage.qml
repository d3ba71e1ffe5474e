import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The movement health dashboard: one tile per feature the host enabled, each opening its page.
Item {
    id: page
    property string routeName

    HealthDashboardModel { id: dashboard }

    ZafiScaffold {
        anchors.fill: parent
        backgroundColor: App.colors.dashboardLight
        foregroundColor: App.colors.dashboardBackground
        heightTop: 200
        contentTopPadding: 64

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: column.height
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                x: 16
                width: parent.width - 32
                bottomPadding: 12

                Item {
                    width: parent.width
                    height: Math.max(title.height, close.height)
                    ZafiText {
                        id: title
                        anchors.left: parent.left
                        anchors.right: close.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("Movement\nHealth Dashboard")
                        heading: true
                        style: App.theme.textTheme.headlineMedium
                        color: App.colors.zafiNavy
                    }
                    CustomCloseButton {
                        id: close
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                Item { width: 1; height: 38 }
                Repeater {
                    model: dashboard.tiles
                    delegate: Item {
                        id: entry
                        required property var modelData
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        width: column.width // qmllint disable unqualified
                        height: tile.height + 12
                        HealthDashboardTile {
                            id: tile
                            width: parent.width
                            title: entry.modelData.title
                            description: entry.modelData.description
                            icon: entry.modelData.icon
                            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                            onOpened: dashboard.open(entry.modelData.item) // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
