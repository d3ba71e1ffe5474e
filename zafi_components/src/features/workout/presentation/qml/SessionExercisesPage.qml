import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The session player: one view per state of the session controller, each made afresh.
Item {
    id: page
    property string routeName

    SessionExercisesPageModel { id: player }

    // Count-downs stop as soon as the page starts leaving.
    Connections {
        target: PageLifetime
        function onPageDeactivating(deactivated) { if (deactivated === page) page.stopCountDown() }
    }
    function stopCountDown() {
        // The view is any of the screens below; those with a count-down have leaving().
        if (views.item && views.item.leaving) views.item.leaving() // qmllint disable type
    }

    // What a screen reader is told when a view comes by itself (a count-down's end) or by Next:
    // once per view, never per second of its count-down.
    function announcement(view: int): string {
        switch (view) {
        case SessionExercisesPageModel.Phase: return player.phaseText + ", " + player.blockName
        case SessionExercisesPageModel.ComingUp: return qsTr("%1: next exercise, %2").arg(player.comingUpLabel).arg(player.exerciseName)
        case SessionExercisesPageModel.Exercise: return player.exerciseName
        case SessionExercisesPageModel.Complete: return qsTr("%1 complete").arg(player.workoutName)
        default: return ""
        }
    }

    Loader {
        id: views
        anchors.fill: parent
        property int key: player.stateKey
        onKeyChanged: {
            sourceComponent = null
            sourceComponent = componentFor(player.view)
            AccessibleLayer.announce(page.announcement(player.view))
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
    // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
    Component { id: phase; WorkoutSessionShowPhaseScreen { session: player } } // qmllint disable unqualified
    Component { id: comingUp; WorkoutSessionComingUpScreen { session: player } } // qmllint disable unqualified
    Component { id: exercise; WorkoutSessionShowExerciseScreen { session: player } } // qmllint disable unqualified
    Component { id: complete; WorkoutSessionCompleteScreen { session: player } } // qmllint disable unqualified
    // A workout with nothing to play: the common error screen, whose "GO BACK" returns to the
    // overview.
    Component { id: nothingToPlay; ErrorScreen {} }
}
