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
            foregroundColor: App.colors.assessmentsBackground ?? null
            heightTop: 72
            contentTopPadding: 80

            appBar: Item {
                implicitHeight: titleBox.height
                RoundedButton {
                    id: back
                    y: 8
                    icon: "assets/icon_arrow_back.svg"
                    accessibleName: "Back"
                    hideShadow: App.colors.hideDropShadow
                    onTapped: series.back()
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
                        text: series.titleText
                        heading: true
                        style: App.theme.textTheme.titleMedium
                        color: App.colors.assessmentLabelMedium ?? App.colors.assessments
                    }
                }
                RoundedButton {
                    id: close
                    anchors.right: parent.right
                    y: 8
                    icon: "assets/icon_close.svg"
                    accessibleName: "Close"
                    hideShadow: App.colors.hideDropShadow
                    onTapped: series.close()
                }
            }

            AssessmentInputContent {
                anchors.fill: parent
                inputType: series.inputType
                availableAssessmentValues: series.values
                videoUrl: series.videoUrl
                selectedValue: series.selectedValue
                question: Component {
                    ZafiText {
                        leftPadding: 24
                        rightPadding: 24
                        topPadding: 24
                        horizontalAlignment: Text.AlignHCenter
                        text: series.label
                        style: App.theme.textTheme.displaySmall
                        color: App.colors.zafiBlack
                    }
                }
                actionText: series.buttonText
                showButton: series.showButton
                inProgress: series.inProgress
                inputKey: series.inputKey
                onValueChanged: value => series.addAnswer(value)
                onPressed: series.press()
            }
        }
    }
}
