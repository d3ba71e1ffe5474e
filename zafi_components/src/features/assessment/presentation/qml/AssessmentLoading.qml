import QtQuick
import Zafi

// The assessment page while its assessment loads.
ZafiScaffold {
    backgroundColor: App.colors.assessmentsLight
    foregroundColor: App.colors.assessmentsBackground
    heightTop: 72
    contentTopPadding: 56

    CircularProgressIndicator {
        anchors.centerIn: parent
    }
}
