import QtQuick
import Zafi

// The alert shown inside ZafiDialog: title, content, a raised confirm button and a text cancel
// button, stretched to the dialog's width.
//
//   ZafiDialog { AlertDialogView { title: "..."; content: "..."; confirmText: "..."; cancelText: "..."
//                                  onConfirm: ...; onCancel: ... } }
Column {
    id: view
    property string title
    property string content
    property string confirmText
    property string cancelText
    property color colorActions: App.colors.ctaButtonActivated.valid ? App.colors.ctaButtonActivated : App.colors.assessments
    property color colorTexts: App.colors.zafiNavy
    signal confirm()
    signal cancel()

    width: parent ? parent.width : implicitWidth

    ZafiText {
        x: 40
        width: view.width - 80
        text: view.title
        heading: true
        style: App.theme.textTheme.headlineMedium
        color: view.colorTexts
        horizontalAlignment: Text.AlignHCenter
    }
    Item {
        width: view.width
        height: contentText.height + 32
        ZafiText {
            id: contentText
            x: 40
            y: 16
            width: view.width - 80
            text: view.content
            style: App.theme.textTheme.bodyLarge
            color: view.colorTexts
            horizontalAlignment: Text.AlignHCenter
        }
    }
    Item { width: 1; height: 16 }
    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        text: view.confirmText
        color: view.colorActions
        onClicked: view.confirm()
    }
    ZafiButton {
        anchors.horizontalCenter: parent.horizontalCenter
        kind: "text"
        text: view.cancelText
        textColor: view.colorActions
        onClicked: view.cancel()
    }
}
