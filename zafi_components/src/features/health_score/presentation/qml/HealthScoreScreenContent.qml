import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The score ring and the flagged body segments. With all segments listed ("SEE ALL") the header
// folds away and the score card shrinks, both over 500 ms.
StackScaffold {
    id: screen
    required property HealthScorePageModel model
    readonly property bool seeAll: model.seeAll
    readonly property int transition: 500
    readonly property color navy: App.colors.zafiNavy
    // 0 with the short list, 1 with all segments listed; every size in between follows it.
    property real folded: seeAll ? 1 : 0
    Behavior on folded { NumberAnimation { duration: screen.transition; easing.type: Easing.InOutQuad } }

    backgroundColor: App.colors.healthScoreLight
    foregroundColor: App.colors.healthScoreBackground

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width

            // Header: logo and title; folds away while all segments are listed.
            Item {
                width: parent.width
                height: header.height * (1 - screen.folded)
                opacity: 1 - screen.folded
                clip: true
                Column {
                    id: header
                    width: parent.width
                    Image {
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 16
                        fillMode: Image.PreserveAspectFit
                        source: "image://asset/assets/zafi_logo_small.png"
                    }
                    Item { width: 1; height: 8 }
                    // Plain Text: ZafiText's "style" is the text style, and this one needs Text's
                    // own style for the shadow one pixel down.
                    AccessibleText {
                        heading: true
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Health Score")
                        font: App.theme.textTheme.headlineLarge.font
                        color: screen.navy
                        style: App.colors.hideDropShadow ? Text.Normal : Text.Raised
                        styleColor: "#29000000"
                    }
                    Item { width: 1; height: 24 }
                }
            }

            // The score card.
            RoundedContainer {
                id: card
                anchors.horizontalCenter: parent.horizontalCenter
                width: 275 - 75 * screen.folded  // 275 by 235, or 200 by 180
                height: 235 - 55 * screen.folded

                ProgressRing {
                    id: ring
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: 24 - 8 * screen.folded        // 24 or 16 from the top
                    width: 180 - 50 * screen.folded  // 180 or 130 across
                    height: width
                    strokeWidth: 36 - 12 * screen.folded
                    maximum: 100
                    startAngle: 0
                    color: screen.navy
                    trackColor: Qt.rgba(screen.navy.r, screen.navy.g, screen.navy.b, 0.1)
                    // The filled part grows from nothing to the score.
                    Behavior on value {
                        NumberAnimation {
                            duration: screen.transition
                            easing.type: Easing.BezierSpline
                            easing.bezierCurve: [0.0, 0.0, 0.58, 1.0, 1.0, 1.0] // ease-out
                        }
                    }
                    Component.onCompleted: value = Qt.binding(() => screen.model.score)

                    AccessibleText {
                        objectName: "scoreText"
                        anchors.centerIn: parent
                        text: screen.model.score
                        accessibleName: qsTr("Health score %1 out of 100").arg(screen.model.score)
                        font: screen.seeAll ? App.theme.textTheme.displaySmall.font : App.theme.textTheme.displayLarge.font
                        color: screen.navy
                        style: App.colors.hideDropShadow ? Text.Normal : Text.Raised
                        styleColor: "#29000000"
                    }
                }
                ZafiText {
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 16
                    text: "/100"
                    exposed: false // the score says "out of 100"
                    style: App.theme.textTheme.labelMedium
                    color: screen.navy
                }
            }

            Item {
                width: 1
                height: 24 * (1 - screen.folded)
            }

            // "Body Segments" and the control that lists all of them or the first few.
            Item {
                width: parent.width
                height: Math.max(segmentsTitle.height, seeAllButton.visible ? seeAllButton.height : 0) + 48
                ZafiText {
                    id: segmentsTitle
                    x: 24
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Body Segments")
                    heading: true
                    style: App.theme.textTheme.headlineSmall
                    color: screen.navy
                }
                ZafiButton {
                    id: seeAllButton
                    kind: "text"
                    visible: screen.model.seeAllOffered
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: 95
                    height: 36
                    padding: 4
                    text: screen.seeAll ? qsTr("SEE LESS") : qsTr("SEE ALL")
                    onClicked: screen.model.toggleSeeAll()
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 4
                            ZafiText {
                                anchors.verticalCenter: parent.verticalCenter
                                text: seeAllButton.text
                                exposed: false
                                style: App.theme.textTheme.labelMedium
                                color: screen.navy
                                wrapMode: Text.NoWrap
                            }
                            ZafiIcon {
                                objectName: screen.seeAll ? "arrowUp" : "arrowDown"
                                anchors.verticalCenter: parent.verticalCenter
                                name: screen.seeAll ? "assets/icon_arrow_up.svg" : "assets/icon_arrow_down.svg"
                                color: App.colors.iconsColor
                                size: 14
                            }
                        }
                    }
                }
            }

            // The flags to list now, shaded and white by turns.
            Repeater {
                model: screen.model.bodyFlags
                delegate: Item {
                    id: entry
                    required property var modelData
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    width: column.width // qmllint disable unqualified
                    height: flag.height + 8
                    HealthScoreFlagRow {
                        id: flag
                        x: 24
                        width: parent.width - 48
                        label: entry.modelData.label
                        statusColor: entry.modelData.statusColor
                        statusWord: entry.modelData.statusWord
                        shaded: entry.modelData.shaded
                    }
                }
            }
            Item { width: 1; height: 16 }
        }
    }
}
