import QtQuick
import Zafi

// "completed/total complete" of the assessment list.
ZafiText {
    AssessmentCounterModel { id: counter }
    objectName: "assessmentCounter"
    text: counter.text
    style: App.theme.textTheme.bodyLarge
    color: App.colors.zafiGrey
    horizontalAlignment: Text.AlignHCenter
}
