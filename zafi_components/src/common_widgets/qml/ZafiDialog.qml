import QtQuick
import Zafi

// The dialog frame: a white box (corner radius 20, 16 inset at the sides and 32 above and below
// the child) 16 below the dialog's top edge, and a round close button on that edge 24 from the
// right. It is shown as a dialog route by the dialog layer, which passes routeName:
//
//   // MyLeaveDialog.qml
//   ZafiDialog { ZafiText { text: "..." } }
//   // its row in the route table (navigation/route_table.h) gives MyLeaveDialog::route(...)
//   // and Routes.myLeave(...):
//   DIALOG(MyLeaveDialog, myLeave, "leave", ZAFI_ARGS1, QString, message)
//   Navigator.push(Routes.myLeave("..."))
//
// The close button runs closeAction (a function) when given, otherwise it closes the dialog with
// the result false. close(result) pops the dialog and reports the result (see Dialogs).
Item {
    id: dialog
    property string routeName
    // What screen readers call the dialog (the dialog layer reads it).
    property string dialogTitle
    property var closeAction: null
    default property alias child: body.data
    // Space kept free around the dialog inside the window.
    property real insetX: 40
    property real insetY: 24

    function close(result) { Dialogs.close(routeName, result === undefined ? false : result) }

    Item {
        id: frame
        objectName: "dialogFrame"
        width: Math.max(0, dialog.width - 2 * dialog.insetX)
        height: Math.min(box.y + box.height, dialog.height - 2 * dialog.insetY)
        anchors.centerIn: parent

        Rectangle {
            id: box
            y: 16
            width: parent.width
            height: body.childrenRect.height + 64
            radius: 20
            color: "white"
            Item {
                id: body
                x: 16
                y: 32
                width: parent.width - 32
                height: childrenRect.height
            }
        }
        RoundedButton {
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: 0
            icon: "assets/icon_close.svg"
            accessibleName: qsTr("Close")
            onTapped: {
                const action = dialog.closeAction
                if (typeof action === "function")
                    action()
                else
                    dialog.close(false)
            }
        }
    }
}
