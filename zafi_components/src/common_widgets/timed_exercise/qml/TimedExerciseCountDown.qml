import QtQuick
import Zafi

// The count-down display: the remaining whole seconds as minutes and two-digit seconds ("0:05"),
// display-medium, in a box 55 high that shrinks away (over 500 ms) while the instructions show.
Item {
    id: display
    property var engine: null
    property color color: App.colors.prescriptions
    readonly property bool cuesShown: engine ? engine.showCues : false

    width: parent ? parent.width : 200
    height: cuesShown ? 0 : 55
    clip: true
    Behavior on height { NumberAnimation { duration: 500 } }

    // The theme's drop shadow (none when hideDropShadow): a dim copy 3 lower.
    ZafiText {
        y: 3
        width: parent.width
        visible: !App.colors.hideDropShadow && !display.cuesShown
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
        text: countDown.text
        style: App.theme.textTheme.displayMedium
        color: "#29000000"
        exposed: false
    }
    ZafiText {
        id: countDown
        objectName: "timedExerciseCountDown"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.NoWrap
        visible: !display.cuesShown
        text: display.engine ? display.engine.countDownText : ""
        style: App.theme.textTheme.displayMedium
        color: display.color
    }
}
