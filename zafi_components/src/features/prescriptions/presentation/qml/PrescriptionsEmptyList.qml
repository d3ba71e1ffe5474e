import QtQuick
import Zafi

// The message of a list with nothing prescribed yet.
Column {
    id: empty
    topPadding: 150
    spacing: 16
    ZafiText {
        x: 76
        width: empty.width - 152
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("You won't have any prescriptions\u2026 yet!")
        style: App.theme.textTheme.titleLarge
        color: App.colors.zafiNavy
    }
    ZafiText {
        x: 76
        width: empty.width - 152
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: qsTr("Complete your assessments to get exercises prescribed for you.")
        style: App.theme.textTheme.bodyMedium
        color: App.colors.zafiNavy
    }
}
