import QtQuick
import Zafi

// The information sheet of an assessment: its video, its cues and the "Powered by" bar, rising
// from the bottom. A tap beside it (or its close button, when the theme shows one) closes it; for
// screen readers and Escape the space beside it is a "Close" button while the theme shows none.
Item {
    id: root
    property string routeName
    property var assessment
    readonly property string dialogTitle: qsTr("How to do %1").arg(info.label)
    readonly property bool smallScreen: height < 670

    AssessmentModel {
        id: info
        assessment: root.assessment
    }

    function dismiss() {
        if (Navigator.topName === "assessment-info")
            Navigator.pop()
    }

    // The dialog layer dims the page already; a tap there closes the sheet. For screen readers it
    // is the space above the sheet, not the sheet too.
    Item {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: sheet.top
        ZafiTapArea {
            anchors.fill: parent
            accessibleName: qsTr("Close")
            backAction: true
            Accessible.ignored: App.colors.showAssessmentPreviewCloseIcon || AccessibleLayer.covered
            onActivated: root.dismiss()
        }
    }

    Rectangle {
        id: sheet
        objectName: "assessmentInfoSheet"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: column.implicitHeight
        radius: 20
        color: "white"
        // Only the top corners are rounded.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 20
            color: "white"
        }
        MouseArea { anchors.fill: parent } // taps on the sheet stay on it

        Column {
            id: column
            x: 24
            width: parent.width - 48
            Item {
                width: parent.width
                height: 17.5
                Rectangle {
                    anchors.centerIn: parent
                    width: 48
                    height: 1.5
                    color: "#9E9E9E"
                }
            }
            CachedVideoPlayer {
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.smallScreen ? 200 : 300
                height: width
                url: info.videoUrl
            }
            Item {
                width: parent.width
                height: root.smallScreen ? 200 : 250
                InstructionsList {
                    anchors.fill: parent
                    instructions: info.cues
                    indicatorColor: App.colors.assessments
                }
            }
            PoweredByBottom {
                width: parent.width
                showShadow: false
            }
        }
    }

    RoundedButton {
        visible: App.colors.showAssessmentPreviewCloseIcon
        anchors.right: parent.right
        anchors.rightMargin: 32
        y: sheet.y - 16
        icon: "assets/icon_close.svg"
        accessibleName: qsTr("Close")
        onTapped: root.dismiss()
    }
}
