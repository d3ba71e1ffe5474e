import QtQuick
import Zafi

// The count-down display: the remaining whole seconds as minutes and two-digit seconds ("0:05"),
// display-medium, in a box 55 high that shrinks away (over 500 ms) while the instructions show.
Item {
    id: display
    property var engine: null
    property color color: App.colors.prescriptions

    width: parent ? parent.width : 200
    height: engine && engine.showCues ? 0 : 55
    clip: true
    Behavior on height { NumberAnimation { duration: 500 } }

    ZafiText {
        objectName: "timedExerciseCountDown"
        anchors.centerIn: parent
        visible: display.height > 0
        text: display.engine ? display.engine.countDownText : ""
        style: App.theme.textTheme.displayMedium
        color: display.color
        // The drop shadow of the theme (none when hideDropShadow): a raised copy.
        styleColor: "#29000000"
        textStyle: App.theme.hideDropShadow ? Text.Normal : Text.Raised
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
