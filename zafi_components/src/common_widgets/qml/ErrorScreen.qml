import QtQuick
import Zafi

// The common error page: "Something went wrong." and "GO BACK", which closes the page, or leaves
// the module when the page was the first one when it was built. The error itself is never shown.
ZafiScaffold {
    id: screen
    backgroundColor: "#1AF05449"
    heightTop: 200
    contentTopPadding: 72

    readonly property LeaveAction leave: LeaveAction {}

    Column {
        x: 24
        width: parent.width - 48
        AppBarSpacing {}
        Item {
            width: parent.width
            height: 230
            RoundedContainer {
                anchors.fill: parent
                Column {
                    x: 24
                    width: parent.width - 48
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 48
                    ZafiText {
                        x: 16
                        width: parent.width - 32
                        text: qsTr("Something went wrong.")
                        style: App.theme.textTheme.headlineSmall
                        color: App.colors.zafiNavy
                        weight: 800
                        horizontalAlignment: Text.AlignHCenter
                    }
                    ZafiButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("GO BACK")
                        onClicked: screen.leave.trigger()
                    }
                }
            }
        }
    }
}
