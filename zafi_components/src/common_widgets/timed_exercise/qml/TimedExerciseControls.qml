import QtQuick
import Zafi

// The player's controls and, while the instructions show, the instruction list in their place;
// the two cross-fade over 500 ms.
Item {
    id: controls
    property var engine: null
    property color indicatorColor: App.colors.prescriptions
    readonly property bool cuesShown: engine ? engine.showCues : false

    width: parent ? parent.width : 300
    height: cuesShown ? Math.min(instructions.implicitHeight, 270) : bar.height

    InstructionsList {
        id: instructions
        objectName: "timedExerciseInstructions"
        width: parent.width
        height: Math.min(implicitHeight, 270)
        instructions: controls.engine ? controls.engine.instructions : []
        indicatorColor: controls.indicatorColor
        opacity: controls.cuesShown ? 1 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }
    VideoPlayerControls {
        id: bar
        objectName: "timedExercisePlayerControls"
        x: 24
        width: parent.width - 48
        isPlaying: controls.engine ? controls.engine.running : false
        doubleTapPrevious: controls.engine && controls.engine.canGoBack ? function() { controls.engine.doubleTapPrevious() } : null
        onTapPrevious: controls.engine.tapPrevious()
        onTapPlay: controls.engine.tapPlay()
        onTapForward: controls.engine.tapNext()
        opacity: controls.cuesShown ? 0 : 1
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 500 } }
    }
}
