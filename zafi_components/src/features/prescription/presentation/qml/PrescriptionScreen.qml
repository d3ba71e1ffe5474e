import QtQuick
import Zafi

// The prescription player for one exercise, as a page of its own or placed by another feature.
//
//   PrescriptionScreen {
//       prescribedExercise: model.prescribedExercise   // a PrescribedExerciseValue of a C++ model
//       index: 3                                       // running position; leave it (-1) when
//                                                      // the player is not reached from the list
//       customAction: () => model.next()               // optional: what the end of the count-down
//                                                      // (and Next) does instead of the preview
//                                                      // of the next prescription
//   }
//
// A feature that holds only the exercise's id fetches it the way the route page does:
//   PrescriptionPageModel { id: fetch; prescribedExerciseId: 42 }   // status, prescribedExercise
//
// Without a position there is no preview and no double tap on Previous; with a customAction
// the action runs at the end and no preview opens. It looks the exercise's video up in the
// media cache first (loading placeholder meanwhile, error screen if the lookup fails).
AsyncPage {
    id: screen
    property var prescribedExercise
    property var customAction: null
    property int index: -1
    // True once the page holding the screen is leaving: the player stops at once.
    property bool leaving: false

    model: PrescriptionScreenModel {
        id: lookup
        prescribedExercise: screen.prescribedExercise
    }
    loading: PrescriptionLoading {}
    content: PrescriptionContent {
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        prescribedExercise: screen.prescribedExercise // qmllint disable unqualified
        file: lookup.file // qmllint disable unqualified
        index: screen.index // qmllint disable unqualified
        customAction: screen.customAction // qmllint disable unqualified
        leaving: screen.leaving // qmllint disable unqualified
    }
}
