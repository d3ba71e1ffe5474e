import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The session player: one view per state of the session controller, each made afresh.
Item {
    id: page
    property string routeName

    SessionExercisesPageModel { id: player }

    // Count-downs stop as soon as the page starts leaving.
    StackView.onDeactivating: if (views.item && views.item.leaving) views.item.leaving()
    StackView.onRemoved: if (views.item && views.item.leaving) views.item.leaving()

    Loader {
        id: views
        anchors.fill: parent
        property int key: player.stateKey
        onKeyChanged: {
            sourceComponent = null
            sourceComponent = componentFor(player.view)
        }
        Component.onCompleted: sourceComponent = componentFor(player.view)
        function componentFor(view) {
            switch (view) {
            case SessionExercisesPageModel.Phase: return phase
            case SessionExercisesPageModel.ComingUp: return comingUp
            case SessionExercisesPageModel.Exercise: return exercise
            case SessionExercisesPageModel.Complete: return complete
            default: return nothingToPlay
            }
        }
    }
    Component { id: phase; WorkoutSessionShowPhaseScreen { session: player } }
    Component { id: comingUp; WorkoutSessionComingUpScreen { session: player } }
    Component { id: exercise; WorkoutSessionShowExerciseScreen { session: player } }
    Component { id: complete; WorkoutSessionCompleteScreen { session: player } }
    // A workout with nothing to play: the common error screen, whose "GO BACK" returns to the
    // overview.
    Component { id: nothingToPlay; ErrorScreen {} }
}
