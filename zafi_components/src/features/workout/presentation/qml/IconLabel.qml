import QtQuick
import Zafi

// A tinted SVG icon and, 8 to its right, a label in body-medium (or body-large) style.
Row {
    id: row
    property string asset
    property string label
    property int iconSize: 24
    property bool useTextStyleBodyLarge: false
    property real labelWidth: -1 // when set, the label wraps within it
    spacing: 8
    ZafiIcon { name: row.asset; color: App.colors.iconsColor; size: row.iconSize }
    ZafiText {
        width: row.labelWidth >= 0 ? row.labelWidth : implicitWidth
        anchors.verticalCenter: lineCount > 1 ? undefined : parent.verticalCenter
        text: row.label
        style: row.useTextStyleBodyLarge ? App.theme.textTheme.bodyLarge : App.theme.textTheme.bodyMedium
    }
}
