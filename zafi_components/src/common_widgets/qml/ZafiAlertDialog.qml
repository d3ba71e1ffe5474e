import QtQuick
import Zafi

// The alert as a dialog route of its own, for pages that only need the answer:
//
//   Navigator.push(Routes.alertDialog("leave", {
//       title: "Leave without finishing?", content: "...",
//       confirmText: "Stay and Finish", cancelText: "Leave Anyway" }))
//   Connections { target: Dialogs; function onClosed(name, result) { ... } }
//
// It closes with the result "confirm", "cancel", or false from its close button. colorActions and
// colorTexts may be passed as well.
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
