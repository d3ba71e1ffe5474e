import QtQuick
import Zafi

// The alert as a dialog route of its own, for pages that only need the answer:
//
//   Navigator.push(Routes.alertDialog("leave", "Leave without finishing?", "...",
//                                     "Stay and Finish", "Leave Anyway", colorActions))
//   Connections { target: Dialogs; function onClosed(name, result) { ... } }
//
// It closes with the result "confirm", "cancel", or false from its close button. An invalid
// colorActions keeps the theme's.
ZafiDialog {
    id: dialog
    property string title
    property string content
    property string confirmText
    property string cancelText
    property color colorActions: App.colors.ctaButtonActivated.valid ? App.colors.ctaButtonActivated : App.colors.assessments
    property color colorTexts: App.colors.zafiNavy
    dialogTitle: title

    AlertDialogView {
        title: dialog.title
        content: dialog.content
        confirmText: dialog.confirmText
        cancelText: dialog.cancelText
        colorActions: dialog.colorActions
        colorTexts: dialog.colorTexts
        onConfirm: dialog.close("confirm")
        onCancel: dialog.close("cancel")
    }
}
