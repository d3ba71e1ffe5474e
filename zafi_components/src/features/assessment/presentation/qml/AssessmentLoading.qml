import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The assessment page while its assessment loads.
ZafiScaffold {
    backgroundColor: App.colors.assessmentsLight
    foregroundColor: App.colors.assessmentsBackground
    heightTop: 72
    contentTopPadding: 56

    BusyIndicator {
        anchors.centerIn: parent
        width: 100
        height: 100
        running: true
        palette.dark: App.colors.zafiNavy
    }
}
