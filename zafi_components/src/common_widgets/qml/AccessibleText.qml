import QtQuick
import Zafi

// A Text that screen readers read: static text (or a heading) named by what it shows, rich text
// as its plain text. Hidden from them while empty, invisible or covered by a dialog. ZafiText is
// one; use it directly only for a Text that must keep Text's own font and style properties.
//
//   AccessibleText { text: "Health Score"; heading: true; font: ...; style: Text.Raised }
//
// `accessibleName` replaces what is read (e.g. "Health score 77 out of 100" for a bare "77").
Text {
    property bool heading: false
    property bool exposed: true
    property string accessibleName: textFormat === Text.PlainText ? text : AccessibleLayer.plainText(text)

    Accessible.role: heading ? Accessible.Heading : Accessible.StaticText
    Accessible.name: accessibleName
    Accessible.ignored: !exposed || !visible || accessibleName === "" || AccessibleLayer.covered
}
