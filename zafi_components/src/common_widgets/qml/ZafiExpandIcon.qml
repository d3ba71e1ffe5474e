import QtQuick
import Zafi

// The state mark of an expansion panel: a check in expandedColor when expanded, a downward
// chevron in color otherwise; 35 across with 16 at the sides and 24 above and below.
Item {
    id: icon
    property bool isExpanded: false
    property real size: 35
    property color color: App.colors.zafiBlack
    property color expandedColor: App.colors.successState
    implicitWidth: size + 32
    implicitHeight: size + 48
    // The panel's header tells screen readers whether it is open.
    Accessible.ignored: true

    ZafiIcon {
        anchors.centerIn: parent
        size: icon.size
        name: icon.isExpanded ? "assets/icon_check.svg" : "assets/icon_chevron_down.svg"
        color: icon.isExpanded ? icon.expandedColor : icon.color
    }
}
