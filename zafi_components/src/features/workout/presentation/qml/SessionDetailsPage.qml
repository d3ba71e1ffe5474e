import QtQuick
import Zafi

// The session overview: where the session works, its name, four info boxes, its description,
// its blocks with their exercises, and "Get Started".
ZafiScaffold {
    id: page
    property string routeName

    SessionDetailsPageModel { id: overview }

    backgroundColor: App.colors.sessionLight
    foregroundColor: App.colors.sessionsBackground
    heightTop: 200
    contentTopPadding: 72
    appBar: Row { CustomBackButton {} }
    floatingActionButton: ZafiButton {
        text: qsTr("Get Started")
        color: App.colors.ctaButtonActivated.valid ? App.colors.ctaButtonActivated : App.colors.session
        onClicked: overview.getStarted()
    }

    Flickable {
        id: scroll
        objectName: "overviewList"
        anchors.fill: parent
        contentHeight: column.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.DragAndOvershootBounds

        Column {
            id: column
            width: scroll.width
            Item { width: 1; height: 16 }
            ShadowedText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: overview.areaOfBody
                style: App.theme.textTheme.labelMedium
                color: App.colors.zafiNavy
            }
            Item { width: 1; height: 8 }
            ShadowedText {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(315, parent.width) - 48
                horizontalAlignment: Text.AlignHCenter
                text: overview.name
                heading: true
                style: App.theme.textTheme.headlineMedium
                color: App.colors.zafiNavy
            }
            Item { width: 1; height: 24 }

            Grid {
                id: boxes
                x: 32
                columns: 2
                spacing: 12
                readonly property real boxWidth: (column.width - 64 - spacing) / 2
                Repeater {
                    model: [
                        {asset: "assets/clock_icon.svg", label: overview.durationText},
                        {asset: "assets/stat_icon.svg", label: overview.exercisesText},
                        {asset: "assets/type_icon.svg", label: overview.modality},
                        {asset: "assets/weight_icon.svg", label: overview.equipmentText}
                    ]
                    delegate: Rectangle {
                        id: box
                        required property var modelData
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        width: boxes.boxWidth // qmllint disable unqualified
                        height: Math.max(48, label.height + 24)
                        radius: 10
                        color: App.colors.sessionPreviewInfoBoxBackground.valid ? App.colors.sessionPreviewInfoBoxBackground : App.colors.sessionLight
                        IconLabel {
                            id: label
                            x: 12
                            y: 12
                            asset: box.modelData.asset
                            label: box.modelData.label
                            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                            labelWidth: boxes.boxWidth - 24 - 32 // qmllint disable unqualified
                        }
                    }
                }
            }

            // Offline: the media's size, the download with its progress, cancel or retry, and
            // the removal of a kept session.
            Column {
                x: 32
                width: column.width - 64
                topPadding: 20
                spacing: 10
                visible: overview.offlineText !== ""
                ZafiText {
                    objectName: "offlineStatus"
                    width: parent.width
                    wrapMode: Text.WordWrap
                    text: overview.offlineText
                    style: App.theme.textTheme.bodyMedium
                    color: App.colors.zafiNavy
                }
                Rectangle {
                    width: parent.width
                    height: 6
                    radius: 3
                    visible: overview.offlineDownloading
                    color: App.colors.sessionPreviewInfoBoxBackground.valid ? App.colors.sessionPreviewInfoBoxBackground : App.colors.sessionLight
                    Rectangle {
                        width: parent.width * overview.offlineProgress
                        height: parent.height
                        radius: parent.radius
                        color: App.colors.session
                    }
                }
                ZafiButton {
                    kind: "outlined"
                    visible: overview.offlineAction !== ""
                    text: overview.offlineAction
                    textColor: App.colors.zafiNavy
                    onClicked: overview.offlineTap()
                }
                ZafiButton {
                    kind: "text"
                    visible: overview.offlineRemovable
                    text: qsTr("Remove download")
                    textColor: App.colors.zafiNavy
                    onClicked: overview.offlineRemove()
                }
            }

            Item { width: 1; height: 48 }
            ZafiText {
                x: 36
                width: parent.width - 72
                text: overview.description
                style: App.theme.textTheme.bodyMedium
                color: App.colors.zafiGrey
            }
            Item { width: 1; height: 48 }

            Repeater {
                model: overview.blocks
                delegate: Column {
                    id: block
                    required property string blockName
                    required property var exercises
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    width: column.width // qmllint disable unqualified
                    bottomPadding: 36
                    ZafiText {
                        x: 24
                        text: block.blockName
                        heading: true
                        style: App.theme.textTheme.labelMedium
                        color: App.colors.zafiNavy
                    }
                    Item { width: 1; height: 16 }
                    Repeater {
                        model: block.exercises
                        delegate: Item {
                            required property string name
                            required property string imageUrl
                            required property string videoUrl
                            // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                            width: column.width // qmllint disable unqualified
                            height: row.height + 8
                            ListItemExercise {
                                id: row
                                x: 16
                                width: parent.width - 32
                                title: parent.name
                                imageUrl: parent.imageUrl
                                pressAction: () => overview.showExercise(parent.name, parent.videoUrl)
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 64 + 58 }
        }
    }
}
