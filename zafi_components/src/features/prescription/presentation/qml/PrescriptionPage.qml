import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The player's route page: the exercise fetched by id, then the player (no custom action: the
// end of the count-down offers the next prescription).
Item {
    id: page
    property string routeName: "prescription"
    property int prescribedExerciseId
    property int index
    // Set once the page starts leaving (Back, or replaced by the next or previous one).
    property bool leaving: false

    StackView.onDeactivating: leaving = true
    StackView.onRemoved: leaving = true

    PrescriptionPageModel {
        id: pageModel
        prescribedExerciseId: page.prescribedExerciseId
    }

    Loader {
        anchors.fill: parent
        sourceComponent: pageModel.status === PrescriptionPageModel.Data ? screen
                       : pageModel.status === PrescriptionPageModel.Error ? errorView : loadingView
    }
    Component { id: errorView; ErrorScreen {} }
    Component { id: loadingView; PrescriptionLoading {} }
    Component {
        id: screen
        PrescriptionScreen {
            prescribedExercise: pageModel.prescribedExercise
            index: page.index
            leaving: page.leaving
        }
    }
}
