import QtQuick
import Zafi

// An exercise of the overview: its name and its video, in the common dialog.
ZafiDialog {
    id: dialog
    property string name
    property string videoUrl
    dialogTitle: name

    Column {
        width: parent.width
        spacing: 16
        ZafiText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: dialog.name
            style: App.theme.textTheme.titleLarge
            color: App.colors.zafiNavy
        }
        Item {
            width: parent.width
            height: 250
            CachedVideoPlayerWidget {
                anchors.fill: parent
                url: dialog.videoUrl
            }
        }
    }
}
