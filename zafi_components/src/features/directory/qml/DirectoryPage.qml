import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The directory, the default start page. (Its cards come with the directory's own work.)
Page {
    id: page
    property string routeName: "directory"
    header: ZafiAppBar {
        title: page.routeName
        CloseSdkButton { iconColor: "white" }
    }
    Label {
        anchors.centerIn: parent
        text: page.routeName
    }
    footer: PoweredByBottom {}
}
