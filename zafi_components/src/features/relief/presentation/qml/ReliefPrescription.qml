import QtQuick
import Zafi

// A prescription page of the relief flow: the prescription player for the exercise, whose end
// (the end of its count-down, or Next after stopping) asks the flow for its next page instead
// of offering the next prescription.
AsyncPage {
    id: root
    property int reliefId
    property int prescribedExerciseId
    // True once the flow page is leaving: the player stops at once.
    property bool leaving: false

    model: PrescriptionPageModel {
        id: exercise
        prescribedExerciseId: root.prescribedExerciseId
    }
    ReliefFlowStep {
        id: step
        reliefId: root.reliefId
    }
    loading: PrescriptionLoading {}
    content: PrescriptionScreen {
        // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
        prescribedExercise: exercise.prescribedExercise // qmllint disable unqualified
        customAction: () => step.fetchNextPage()
        leaving: root.leaving // qmllint disable unqualified
    }
}
