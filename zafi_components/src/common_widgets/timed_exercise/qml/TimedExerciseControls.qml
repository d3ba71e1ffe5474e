import QtQuick
import Zafi

// The player's controls and, while the instructions show, the instruction list in their place;
// the two cross-fade over 500 ms. Both are inset `inset` left and right; the height stays that
// of the controls unless the list is taller.
Item {
    id: controls
    property var engine: null
    property color indicatorColor: App.colors.prescriptions
    property real inset: 24
    readonly property bool cuesShown: engine ? engine.showCues : false
    // A dialog (or a newer page) over the player.
    readonly property bool covered: AccessibleLayer.covered
    // The height of the controls alone (the instruction list can be taller).
    readonly property real controlsHeight: bar.implicitHeight

    // The system's media controls press these buttons: only while a person could.
    Binding {
        target: controls.engine
        property: "controlsReachable"
        value: !controls.cuesShown && !controls.covered
        when: controls.engine !== null
        restoreMode: Binding.RestoreNone
    }

    width: parent ? parent.width : 300
    height: Math.max(cuesShown ? instructions.height : 0, bar.implicitHeight)

    InstructionsList {
        id: instructions
        objectName: "timedExerciseInstructions"
        x: controls.inset
        width: parent.width - 2 * controls.inset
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
        x: controls.inset
        width: parent.width - 2 * controls.inset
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
