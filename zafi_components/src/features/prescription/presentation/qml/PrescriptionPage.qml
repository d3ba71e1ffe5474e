import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The player's route page: the exercise fetched by id, then the player (no custom action: the
// end of the count-down offers the next prescription).
AsyncPage {
    id: page
    property string routeName
    property int prescribedExerciseId
    property int index
    // Set once the page starts leaving (Back, or replaced by the next or previous one).
    property bool leaving: false

    Connections {
        target: PageLifetime
        function onPageDeactivating(deactivated) { if (deactivated === page) page.leaving = true }
    }

    model: PrescriptionPageModel {
        id: pageModel
        prescribedExerciseId: page.prescribedExerciseId
    }
    loading: PrescriptionLoading {}
    content: PrescriptionScreen {
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        prescribedExercise: pageModel.prescribedExercise // qmllint disable unqualified
        index: page.index // qmllint disable unqualified
        leaving: page.leaving // qmllint disable unqualified
    }
}
