import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The relief flow: the page the backend chose for now, a progress circle while it answers, the
// common error screen when it fails, and the success page at the end.
Item {
    id: page
    property string routeName
    property int reliefId
    // Set once the page starts leaving (back, or the module closing): the player stops at once.
    property bool leaving: false

    Connections {
        target: PageLifetime
        function onPageDeactivating(deactivated) { if (deactivated === page) page.leaving = true }
    }

    ReliefFlowPageModel {
        id: flow
        reliefId: page.reliefId
    }
    Loader {
        anchors.fill: parent
        sourceComponent: {
            switch (flow.screen) {
            case ReliefFlowPageModel.Error: return errorView
            case ReliefFlowPageModel.Success: return successView
            case ReliefFlowPageModel.Assessment: return assessmentView
            case ReliefFlowPageModel.Prescription: return prescriptionView
            case ReliefFlowPageModel.Infographic: return infographicView
            default: return loadingView
            }
        }
    }
    Component {
        id: loadingView
        Rectangle {
            color: App.theme.pageBackground
            BusyIndicator {
                objectName: "reliefFlowLoading"
                anchors.centerIn: parent
                running: true
                palette.dark: App.colors.zafiNavy
            }
        }
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: successView; ReliefFlowSuccessPage {} }
    Component {
        id: assessmentView
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        ReliefAssessment { reliefId: page.reliefId; assessmentId: flow.pageId } // qmllint disable unqualified
    }
    Component {
        id: prescriptionView
        ReliefPrescription { reliefId: page.reliefId; prescribedExerciseId: flow.pageId; leaving: page.leaving } // qmllint disable unqualified
    }
    // Nothing moves the flow on from an infographic; the back button leaves the flow.
    Component {
        id: infographicView
        Rectangle {
            color: App.theme.pageBackground
            CustomBackButton {
                x: 24
                y: 56
            }
            ZafiText {
                anchors.centerIn: parent
                text: qsTr("Infographic")
                style: App.theme.textTheme.bodyLarge
            }
        }
    }
}
