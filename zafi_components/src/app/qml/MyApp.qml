import QtQuick
import Zafi

// The root view: the page layer and the dialog layer, both mirrors of the Navigator.
Item {
    id: root
    objectName: "myApp"

    PageStack {
        id: pages
        anchors.fill: parent
        focus: true
    }

    // Which layer is on top: the keyboard stays in it and screen readers see only it.
    ModuleLayers {
        id: layers
        pages: pages
        dialogs: dialogRepeater
    }

    Item {
        id: dialogLayer
        anchors.fill: parent
        Repeater {
            id: dialogRepeater
            model: Navigator.dialogs
            // Each dialog lies on a scrim that dims the pages and swallows taps: a dialog is not
            // dismissed by tapping outside it. The dialog gets its route name as routeName. For
            // screen readers each slot is a dialog named by the dialog's dialogTitle.
            delegate: Item {
                id: dialogSlot
                objectName: "dialogSlot"
                required property string url
                required property var properties
                required property string name
                // Qt 6.4's qmllint does not see this file's ids in a Component or delegate; QML does.
                anchors.fill: dialogLayer // qmllint disable unqualified
                Accessible.role: Accessible.Dialog
                // Any item can be a dialog; those that have a name say it in dialogTitle.
                Accessible.name: dialog.item && dialog.item.dialogTitle !== undefined ? dialog.item.dialogTitle : "" // qmllint disable type
                Accessible.ignored: AccessibleLayer.covered
                Rectangle {
                    objectName: "dialogScrim"
                    anchors.fill: parent
                    color: "#8A000000"
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.AllButtons
                    onWheel: wheel => wheel.accepted = true
                }
                Loader {
                    id: dialog
                    anchors.fill: parent
                    Component.onCompleted: setSource(dialogSlot.url,
                                                     Object.assign({routeName: dialogSlot.name}, dialogSlot.properties))
                }
            }
        }
    }

    // What happens by itself (AccessibleLayer.announce), read by screen readers as a notification
    // that shows: Qt 6.4 has no announcement event, and a notification's showing is read on AT-SPI.
    Item {
        id: announcement
        objectName: "announcement"
        property string text
        width: 1
        height: 1
        visible: false
        Accessible.role: Accessible.Notification
        Accessible.name: text
        Connections {
            target: layers
            function onAnnounced(text: string) {
                announcement.visible = false
                announcement.text = text
                announcement.visible = true
            }
        }
    }

    // A page starts leaving when the stack lets go of it, before its exit transition: its
    // timers stop then (PageTimer).
    function leaving(fromIndex) {
        for (let i = fromIndex; i < pages.depth; ++i)
            PageLifetime.leaving(pages.get(i))
    }

    Connections {
        target: Navigator
        function onPagePushed(spec) { pages.push(spec.url, spec.properties) }
        function onPageReplaced(spec) {
            root.leaving(pages.depth - 1)
            pages.replace(spec.url, spec.properties)
        }
        function onPagesPopped(depth) {
            if (depth > 0 && depth < pages.depth) {
                root.leaving(depth)
                pages.pop(depth)
            }
        }
        function onPagesReset(spec) {
            root.leaving(0)
            pages.clear()
            pages.push(spec.url, spec.properties, true)
        }
    }

    Component.onCompleted: {
        const specs = Navigator.pageSpecs()
        for (let i = 0; i < specs.length; ++i)
            pages.push(specs[i].url, specs[i].properties, true)
    }
}
