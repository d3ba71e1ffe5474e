import QtQuick
import Zafi

// "completed/total complete" of the assessment list.
ZafiText {
    AssessmentCounterModel { id: counter }
    objectName: "assessmentCounter"
    text: counter.text
    // Not reached with Tab: told when the list shows it (again) and when it changes there.
    onTextChanged: tell()
    AccessibleLayer.onCoveredChanged: tell()
    function tell() {
        if (!AccessibleLayer.covered && text !== "")
            AccessibleLayer.announce(text)
    }
    style: App.theme.textTheme.bodyLarge
    color: App.colors.zafiGrey
    horizontalAlignment: Text.AlignHCenter
}
