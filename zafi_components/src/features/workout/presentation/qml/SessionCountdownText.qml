import QtQuick
import Zafi

// A session count-down's minutes and seconds in the session's count-down colour.
ShadowedText {
    horizontalAlignment: Text.AlignHCenter
    style: App.theme.textTheme.displayMedium
    color: App.colors.sessionWorkoutCountdown.valid ? App.colors.sessionWorkoutCountdown : App.colors.session
    shadowOffset: 3
    wrapMode: Text.NoWrap
}
