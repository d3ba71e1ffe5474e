import QtQuick
import Zafi

// Text in one of the theme's text styles: `ZafiText { style: App.theme.textTheme.bodyMedium }`.
// The colour is the style's (zafiBlack in the application's text theme) unless `color` is set;
// `weight` overrides the style's weight.
//
// Screen readers get what it shows as static text (rich text as its plain text); `heading: true`
// marks page titles and section names as headings. `exposed: false` keeps it out of the
// accessibility tree where an owner already says it (a button's label).
AccessibleText {
    property var style: App.theme.textTheme.bodyMedium
    property int weight: style ? style.fontWeight : Font.Normal
    font.family: style ? style.fontFamily : App.fontFamily
    font.pixelSize: style && style.fontSize > 0 ? style.fontSize : 14
    font.weight: weight
    color: style && style.color.valid ? style.color : App.colors.zafiBlack
    wrapMode: Text.WordWrap
}
