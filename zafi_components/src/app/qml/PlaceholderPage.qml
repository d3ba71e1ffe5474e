import QtQuick
import QtQuick.Controls.Basic
import Zafi

// Stands in for a page that is not built yet: it shows the route's name.
Page {
    id: page
    property string routeName
    property var assessmentId
    property var serieId

    header: ZafiAppBar { title: page.routeName }
    Label {
        anchors.centerIn: parent
        text: page.routeName
    }
}
