import QtQuick
import QtQuick.Controls.Basic
import Zafi

// The root view: the page layer and the dialog layer, both mirrors of the Navigator.
Item {
    id: root
    objectName: "myApp"

    StackView {
        id: pages
        anchors.fill: parent
        focus: true
    }

    Item {
        id: dialogLayer
        anchors.fill: parent
        Repeater {
            model: Navigator.dialogs
            delegate: Loader {
                required property string url
                required property var properties
                anchors.fill: dialogLayer
                Component.onCompleted: setSource(url, properties)
            }
        }
    }

    Connections {
        target: Navigator
        function onPagePushed(spec) { pages.push(spec.url, spec.properties) }
        function onPageReplaced(spec) { pages.replace(spec.url, spec.properties) }
        function onPagesPopped(depth) {
            if (depth > 0 && depth < pages.depth)
                pages.pop(pages.get(depth - 1, StackView.ForceLoad))
        }
        function onPagesReset(spec) {
            pages.clear(StackView.Immediate)
            pages.push(spec.url, spec.properties, StackView.Immediate)
        }
    }

    Component.onCompleted: {
        const specs = Navigator.pageSpecs()
        for (let i = 0; i < specs.length; ++i)
            pages.push(specs[i].url, specs[i].properties, StackView.Immediate)
    }
}
