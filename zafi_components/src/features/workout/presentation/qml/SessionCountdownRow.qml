import QtQuick
import Zafi

// The top row of the phase and coming-up views: back, a label over the count-down, next.
Row {
    id: row
    objectName: "sessionCountdownRow"
    property string label
    property string countdownText
    signal back()
    signal next()
    spacing: 40
    RoundedButton {
        anchors.verticalCenter: parent.verticalCenter
        icon: "assets/icon_arrow_back.svg"
        accessibleName: qsTr("Back")
        hideShadow: App.colors.hideDropShadow
        onTapped: row.back()
    }
    Column {
        width: 110
        ZafiText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: row.label
            style: App.theme.textTheme.bodyMedium
        }
        SessionCountdownText {
            objectName: "sessionCountdown"
            width: parent.width
            text: row.countdownText
        }
    }
    RoundedButton {
        anchors.verticalCenter: parent.verticalCenter
        icon: "assets/icon_arrow_next.svg"
        accessibleName: qsTr("Next")
        hideShadow: App.colors.hideDropShadow
        onTapped: row.next()
    }
}
