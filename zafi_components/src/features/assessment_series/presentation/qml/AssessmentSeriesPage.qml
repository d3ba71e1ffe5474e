import QtQuick
import Zafi

// A series of assessments as numbered questions: back and forth between them, a leave dialog on
// close, one submission when the last one is answered.
Item {
    id: page
    property string routeName
    property int serieId

    AssessmentSeriesPageModel {
        id: series
        serieId: page.serieId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: series.found ? content : missing
    }
    Component { id: missing; ErrorScreen {} }
    Component {
        id: content
        ZafiScaffold {
            backgroundColor: App.colors.assessmentsLight
            foregroundColor: App.colors.assessmentsBackground
            heightTop: 72
            contentTopPadding: 80

            appBar: Item {
                implicitHeight: titleBox.height
                RoundedButton {
                    id: back
                    y: 8
                    icon: "assets/icon_arrow_back.svg"
                    accessibleName: qsTr("Back")
                    hideShadow: App.colors.hideDropShadow
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    onTapped: series.back() // qmllint disable unqualified
                }
                Rectangle {
                    id: titleBox
                    anchors.left: back.right
                    anchors.leftMargin: 16
                    anchors.right: close.left
                    anchors.rightMargin: 16
                    height: title.implicitHeight + 16
                    radius: 10
                    color: "white"
                    ZafiText {
                        id: title
                        anchors.centerIn: parent
                        width: parent.width - 32
                        horizontalAlignment: Text.AlignHCenter
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        text: series.titleText // qmllint disable unqualified
                        heading: true
                        style: App.theme.textTheme.titleMedium
                        color: App.colors.assessmentLabelMedium.valid ? App.colors.assessmentLabelMedium : App.colors.assessments
                    }
                }
                RoundedButton {
                    id: close
                    anchors.right: parent.right
                    y: 8
                    icon: "assets/icon_close.svg"
                    accessibleName: qsTr("Close")
                    hideShadow: App.colors.hideDropShadow
                    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                    onTapped: series.close() // qmllint disable unqualified
                }
            }

            AssessmentInputContent {
                anchors.fill: parent
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                inputType: series.inputType // qmllint disable unqualified
                availableAssessmentValues: series.values // qmllint disable unqualified
                videoUrl: series.videoUrl // qmllint disable unqualified
                selectedValue: series.selectedValue // qmllint disable unqualified
                question: Component {
                    ZafiText {
                        leftPadding: 24
                        rightPadding: 24
                        topPadding: 24
                        horizontalAlignment: Text.AlignHCenter
                        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                        text: series.label // qmllint disable unqualified
                        style: App.theme.textTheme.displaySmall
                        color: App.colors.zafiBlack
                    }
                }
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                actionText: series.buttonText // qmllint disable unqualified
                showButton: series.showButton // qmllint disable unqualified
                inProgress: series.inProgress // qmllint disable unqualified
                inputKey: series.inputKey // qmllint disable unqualified
                onValueChanged: value => series.addAnswer(value)
                onPressed: series.press() // qmllint disable unqualified
            }
        }
    }
}
