import QtQuick
import Zafi

// The engine's common controls on a plain page, bound to an engine the test made.
// Not part of the module: the test compiles it into its own resources under qrc:/Zafi/.
Rectangle {
    objectName: "timedExerciseBench"
    property string routeName
    property var engine: null
    color: App.colors.prescriptionsLight

    Row {
        anchors.right: parent.right
        anchors.rightMargin: 16
        y: 16
        spacing: 12
        TimedExerciseInfoButton { engine: parent.parent.engine }
        TimedExerciseSoundButton { engine: parent.parent.engine }
    }
    Column {
        y: 80
        width: parent.width
        spacing: 16
        TimedExerciseCountDown { engine: parent.parent.engine }
        TimedExerciseControls { engine: parent.parent.engine }
    }
}
