import QtQuick
import Zafi

// Full screen after an accepted answer: the header and "Complete", the assessment's video with
// the completion mark, and the ways on: "Continue" and "See All Assessments", or "All Done" when
// the module was opened on this one assessment.
Rectangle {
    id: root
    property string routeName
    property var assessment
    readonly property string dialogTitle: qsTr("%1 complete").arg(complete.label)

    AssessmentCompleteDialogModel {
        id: complete
        assessment: root.assessment
    }

    color: App.colors.assessmentCompleteBackground.valid ? App.colors.assessmentCompleteBackground : App.colors.assessmentsLight
    MouseArea { anchors.fill: parent } // nothing below reacts while it shows

    Column {
        id: top
        y: 16
        width: parent.width
        spacing: 100
        RoundedContainer {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(335, root.width - 48)
            height: card.implicitHeight
            Column {
                id: card
                width: parent.width
                topPadding: 24
                bottomPadding: 24
                spacing: 8
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: complete.headerText
                    style: App.theme.textTheme.titleMedium
                    color: App.colors.assessmentLabelMedium.valid ? App.colors.assessmentLabelMedium : App.colors.assessments
                }
                ZafiText {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr("Complete")
                    heading: true
                    style: App.theme.textTheme.headlineLarge
                    color: App.colors.zafiBlack
                }
            }
        }
        AssessmentCompleteMedia {
            width: parent.width
            CachedVideoPlayer {
                anchors.fill: parent
                url: complete.videoUrl
            }
        }
    }

    Column {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: parent.width
        spacing: 8
        ZafiButton {
            visible: complete.allDoneOnly
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("All Done")
            backAction: true
            onClicked: complete.allDone()
        }
        NextAssessmentButton {
            visible: !complete.allDoneOnly
            anchors.horizontalCenter: parent.horizontalCenter
            assessmentId: complete.assessmentId
        }
        ZafiButton {
            visible: !complete.allDoneOnly
            anchors.horizontalCenter: parent.horizontalCenter
            kind: "text"
            text: qsTr("See All Assessments")
            backAction: true
            onClicked: complete.seeAllAssessments()
        }
    }
}
