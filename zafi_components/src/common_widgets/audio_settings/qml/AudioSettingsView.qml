import QtQuick
import Zafi

// The content both audio-settings views share: a title, an explanation, the three switches of
// one set and a confirm button, in a column that takes only the height it needs. The switches
// toggle the set at once; confirm() is the owner's to handle.
Column {
    id: view
    property int kind: AudioSettingsKind.Workouts
    property string explanation
    property string confirmText
    signal confirm()

    width: parent ? parent.width : 300

    AudioSettingsModel { id: settings; kind: view.kind }

    ZafiText {
        width: parent.width
        text: qsTr("Audio Settings")
        heading: true
        style: App.theme.textTheme.headlineMedium
        color: App.colors.zafiNavy
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: 8 }
    ZafiText {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(240, parent.width)
        text: view.explanation
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
    }
    Item { width: 1; height: 48 }
    Column {
        x: 24
        width: parent.width - 48
        spacing: 28
        CircleCheckboxListTile {
            width: parent.width
            title: qsTr("Exercise Name")
            subtitle: qsTr("Exercise name at beginning of set")
            color: App.colors.zafiNavy
            value: settings.audioName
            onChanged: settings.setAudioName()
        }
        CircleCheckboxListTile {
            width: parent.width
            title: qsTr("Timing Cues")
            subtitle: qsTr("Countdowns and half-way notifications")
            color: App.colors.zafiNavy
            value: settings.timingCues
            onChanged: settings.setTimingCues()
        }
        CircleCheckboxListTile {
            width: parent.width
            title: qsTr("Form Tips")
            subtitle: qsTr("Guidance on setting up each exercise ")
            color: App.colors.zafiNavy
            value: settings.formTips
            onChanged: settings.setFormTips()
        }
    }
    Item { width: 1; height: 80 }
    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: view.confirmText
        onClicked: view.confirm()
    }
}
