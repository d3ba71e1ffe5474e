import QtQuick
import Zafi

// Full screen after a series was submitted: its name and "Complete", its picture with the
// completion mark, and "See All Assessments".
Rectangle {
    id: root
    property string routeName
    property string name
    property string thumbnailUrl
    readonly property string dialogTitle: qsTr("%1 complete").arg(root.name)

    AssessmentSeriesCompleteDialogModel { id: complete }

    color: App.colors.assessmentCompleteBackground.valid ? App.colors.assessmentCompleteBackground : App.colors.assessmentsLight
    MouseArea { anchors.fill: parent }

    Column {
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
                    text: root.name.toUpperCase()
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
            Rectangle {
                anchors.fill: parent
                radius: 20
                color: "white"
                CachedImage {
                    anchors.fill: parent
                    imageUrl: root.thumbnailUrl
                    fit: Image.PreserveAspectCrop
                }
            }
        }
    }

    ZafiButton {
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "text"
        text: qsTr("See All Assessments")
        backAction: true
        onClicked: complete.seeAllAssessments()
    }
}
