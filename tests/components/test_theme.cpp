// Colour parsing, swatches, the colour and text themes built from host overrides, the
// application theme and the bundled fonts.
#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/theme/app_theme.h"
#include "zafi_components/src/theme/border_radius.h"
#include "zafi_components/src/theme/bundled_fonts.h"
#include "zafi_components/src/theme/color_theme.h"
#include "zafi_components/src/theme/hex_color.h"
#include "zafi_components/src/theme/text_theme.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtTest>

using namespace zafi;

namespace {

// The text must hold a JSON object at the top level; tests of other kinds of value call
// json::parse or json::value directly. The object is returned by value because the parsed value
// ends with the statement.
json::object object(const char* text)
{
    return json::parse(text).as_object();
}

// Eight digits with leading zeros, so a failed comparison prints colours as aligned alpha, red,
// green, blue values: 0xFFF becomes 0x00000fff.
QString hex(quint32 v)
{
    return QStringLiteral("0x%1").arg(v, 8, 16, QLatin1Char('0'));
}

// The names of the gadget properties whose values differ between a and b.
template <typename Gadget>
QStringList differingProperties(const Gadget& a, const Gadget& b)
{
    QStringList out;
    // The names come from the meta-object, so a property added to the theme takes part without a
    // change here.
    const QMetaObject& mo = Gadget::staticMetaObject;
    // propertyOffset() skips inherited properties. The names come out in the order of declaration,
    // and expected lists with several names must follow it.
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const QMetaProperty p = mo.property(i);
        if (p.readOnGadget(&a) != p.readOnGadget(&b))
            out << QString::fromLatin1(p.name());
    }
    return out;
}

// Every "colors" key with the field it sets and its kind: c colour, o optional colour, f flag,
// n number.
struct ColorKey {
    const char* key;
    // Names the property and, followed by ": ", the label in toString(); the key test checks both.
    const char* field;
    char kind;
};
// One row per property of ColorTheme, 42 in all, the number that colorDefaultsAndDebugText
// compares with the meta-object. A new property fails there first, and it needs a row here to be
// covered. The field name does not always follow from the key: "session_builder" sets "session".
const ColorKey kColorKeys[] = {
    {"zafi_beige", "zafiBeige", 'c'},
    {"zafi_navy", "zafiNavy", 'c'},
    {"zafi_black", "zafiBlack", 'c'},
    {"zafi_grey", "zafiGrey", 'c'},
    {"prescriptions", "prescriptions", 'c'},
    {"prescriptions_light", "prescriptionsLight", 'c'},
    {"assessments", "assessments", 'c'},
    {"assessments_light", "assessmentsLight", 'c'},
    {"session_builder", "session", 'c'},
    {"session_builder_light", "sessionLight", 'c'},
    {"icons_color", "iconsColor", 'c'},
    {"hide_drop_shadow", "hideDropShadow", 'f'},
    {"show_assessment_preview_close_icon", "showAssessmentPreviewCloseIcon", 'f'},
    {"dashboard", "dashboard", 'c'},
    {"dashboard_light", "dashboardLight", 'c'},
    {"health_score", "healthScore", 'c'},
    {"health_score_light", "healthScoreLight", 'c'},
    {"success_state", "successState", 'c'},
    {"health_score_background", "healthScoreBackground", 'o'},
    {"prescriptions_background", "prescriptionsBackground", 'o'},
    {"dashboard_background", "dashboardBackground", 'o'},
    {"dashboard_items_background", "dashboardItemsBackground", 'o'},
    {"dashboard_icons_color", "dashboardIconsColor", 'o'},
    {"slider_input_color", "sliderInputColor", 'o'},
    {"slider_input_background_color", "sliderInputBackgroundColor", 'o'},
    {"slider_input_icon_color", "sliderInputIconColor", 'o'},
    {"cta_button_radius", "ctaButtonRadius", 'n'},
    {"cta_button_deactivated", "ctaButtonDeactivated", 'o'},
    {"cta_button_activated", "ctaButtonActivated", 'o'},
    {"assessments_items_background", "assessmentsItemsBackground", 'o'},
    {"assessments_background", "assessmentsBackground", 'o'},
    {"assessment_input_button_activated", "assessmentInputButtonActivated", 'o'},
    {"assessment_input_button_deactivated", "assessmentInputButtonDeactivated", 'o'},
    {"assessment_input_dropdown_activated", "assessmentInputDropdownActivated", 'o'},
    {"assessment_input_dropdown_deactivated", "assessmentInputDropdownDeactivated", 'o'},
    {"assessment_complete_background", "assessmentCompleteBackground", 'o'},
    {"assessment_label_medium", "assessmentLabelMedium", 'o'},
    {"sessions_background", "sessionsBackground", 'o'},
    {"sessions_items_background", "sessionsItemsBackground", 'o'},
    {"session_preview_info_box_background", "sessionPreviewInfoBoxBackground", 'o'},
    {"session_workout_background", "sessionWorkoutBackground", 'o'},
    {"session_workout_countdown", "sessionWorkoutCountdown", 'o'},
};

// The key and the property that lead to a style, with the size and weight it has when the host
// gives none.
struct StyleKey {
    const char* key;
    const char* name;
    int size;
    int weight;
};
// Neither size 33 nor weight 900 occurs here, and styleDefaultsAndOverrides depends on that: if a
// default had both, its override would leave no difference to find.
const StyleKey kStyleKeys[] = {
    {"display_large", "displayLarge", 45, 800},     {"display_medium", "displayMedium", 45, 700},
    {"display_small", "displaySmall", 24, 800},     {"headline_large", "headlineLarge", 28, 800},
    {"headline_medium", "headlineMedium", 24, 800}, {"headline_small", "headlineSmall", 18, 700},
    {"title_large", "titleLarge", 16, 700},         {"title_medium", "titleMedium", 12, 600},
    {"title_small", "titleSmall", 14, 800},         {"body_large", "bodyLarge", 14, 400},
    {"body_medium", "bodyMedium", 12, 400},         {"body_small", "bodySmall", 10, 400},
    {"label_large", "labelLarge", 14, 600},         {"label_medium", "labelMedium", 12, 600},
    {"label_small", "labelSmall", 10, 600},
};

// Reads a style by its property name. A name that TextTheme does not have yields an invalid
// property and so a default TextStyle, not a crash.
TextStyle styleNamed(const TextTheme& theme, const char* name)
{
    const QMetaObject& mo = TextTheme::staticMetaObject;
    return mo.property(mo.indexOfProperty(name)).readOnGadget(&theme).value<TextStyle>();
}

} // namespace

// The tests follow a theme from the host's JSON to its use: colour text becomes QColor, the JSON
// objects become a ColorTheme and a TextTheme, and buildAppTheme joins the two with the primary
// colour and the family. Later slots look at the result from QML and through the AppShell. Slots
// run in the order declared, which matters for the font tests, as registered fonts stay in the
// process for the slots after them.
class TestTheme : public QObject {
    Q_OBJECT

private slots:
    void fromHex_data();
    void fromHex();
    void swatch_data();
    void swatch();

    void colorDefaultsAndDebugText();
    void colorKeySetsOnlyItsField_data();
    void colorKeySetsOnlyItsField();
    void colorOverridesFromHostTheme();
    void malformedColorsFallBackPerField_data();
    void malformedColorsFallBackPerField();
    void colorEqualityAndHash();

    void styleDefaultsAndOverrides_data();
    void styleDefaultsAndOverrides();
    void getTextStyle_data();
    void getTextStyle();
    void fontFamilyAlwaysComesFromTheKeys();
    void malformedTextStylesFallBack();
    void styleFontAndDebugText();

    void appThemeDefaults();
    void appThemeFollowsKeysAndColors();
    void appThemePrimaryColor_data();
    void appThemePrimaryColor();

    void qmlReadsThemeValues();
    void fontWeightFromFileName_data();
    void fontWeightFromFileName();
    // Before bundledFontsRegister, which adds every file.
    void shellAddsOnlyTheWeightsItsThemeShows();
    void bundledFontsRegister();
};

// One "#" is dropped and the rest is read as a hexadecimal number. Six digits get an alpha of FF;
// with another length the number is used as it is, with the alpha in its top byte.
void TestTheme::fromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("argb");

    QTest::newRow("#RRGGBB is opaque") << "#3E66B9" << true << 0xFF3E66B9u;
    QTest::newRow("RRGGBB is opaque") << "3E66B9" << true << 0xFF3E66B9u;
    QTest::newRow("lower case") << "#3e66b9" << true << 0xFF3E66B9u;
    QTest::newRow("#AARRGGBB") << "#803E66B9" << true << 0x803E66B9u;
    // Unlike in CSS the alpha comes first: "3E66B9FF" is the colour 66B9FF with alpha 3E, not an
    // opaque 3E66B9.
    QTest::newRow("AARRGGBB: first byte is alpha") << "3E66B9FF" << true << 0x3E66B9FFu;
    QTest::newRow("only the first # is removed, wherever it is") << "3E#66B9" << true << 0xFF3E66B9u;
    // This is not the CSS short form of white: 0xFFF has a top byte of 0, which gives a fully
    // transparent colour.
    QTest::newRow("short text is not padded") << "#FFF" << true << 0x00000FFFu;
    // 0x1234567890 needs 37 bits; the leading 12 is dropped without an error.
    QTest::newRow("long text keeps the low 32 bits") << "#1234567890" << true << 0x34567890u;
    QTest::newRow("a second # is not hex") << "##3E66B9" << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("# alone") << "#" << false << 0u;
    QTest::newRow("not hex digits") << "#GG0000" << false << 0u;
    QTest::newRow("colour name") << "blue" << false << 0u;
    // A number parser in the manner of strtoul skips leading blanks and accepts a sign and a 0x
    // prefix in base 16. This row and the next two require that these are refused.
    QTest::newRow("blank inside") << " #3E66B9" << false << 0u;
    QTest::newRow("sign") << "-3E66B9" << false << 0u;
    QTest::newRow("0x prefix") << "0x3E66B9" << false << 0u;
}

void TestTheme::fromHex()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    // Hides the argb() function inside this slot, so the expected colour is compared as a number.
    QFETCH(quint32, argb);
    const std::optional<QColor> color = zafi::fromHex(text);
    QCOMPARE(color.has_value(), ok);
    // The failing rows carry 0 as a filler; without a colour there is nothing to compare it with.
    if (ok)
        QCOMPARE(hex(color->rgba()), hex(argb));
}

// Up to shade 400 a channel moves towards 255 by 0.45, 0.4, 0.3, 0.2 and 0.1 of the distance left;
// 500 is the colour itself; from 600 on a channel loses 0.1, 0.2, 0.3 and 0.4 of its own value.
// The expected numbers follow from that, with each change rounded to a whole number.
void TestTheme::swatch_data()
{
    QTest::addColumn<quint32>("color");
    QTest::addColumn<QList<quint32>>("shades"); // 50, 100, ..., 900

    // Red channel at shade 50: 0 + 255 * 0.45 = 114.75, rounded to 115 = 0x73. Green channel at
    // shade 900: 255 - 255 * 0.4 = 153 = 0x99.
    QTest::newRow("green") << 0xFF00FF00u << QList<quint32>{0xFF73FF73, 0xFF66FF66, 0xFF4DFF4D, 0xFF33FF33, 0xFF19FF19,
                                                            0xFF00FF00, 0xFF00E500, 0xFF00CC00, 0xFF00B200, 0xFF009900};
    // The red channel 0x3E is 62. Shade 50 adds 193 * 0.45 = 86.85, giving 149 = 0x95; shade 900
    // takes off 62 * 0.4 = 24.8, giving 37 = 0x25.
    QTest::newRow("default assessments blue")
        << 0xFF3E66B9u << QList<quint32>{0xFF95ABD9, 0xFF8BA3D5, 0xFF7894CE, 0xFF6585C7, 0xFF5175C0,
                                         0xFF3E66B9, 0xFF385CA6, 0xFF325294, 0xFF2B4781, 0xFF253D6F};
    // 250 and 5 sit on the rounding edges: shade 400 gives 5 * 0.09999999999999998 (< 0.5, no
    // change) and shade 200 gives 5 * 0.3 == 1.5 (rounds away to 2); shades are opaque.
    QTest::newRow("translucent, rounding edges")
        << 0x80FA0505u << QList<quint32>{0xFFFC7676, 0xFFFC6969, 0xFFFC5050, 0xFFFB3737, 0xFFFA1E1E,
                                         0xFFFA0505, 0xFFE10404, 0xFFC80404, 0xFFAF0303, 0xFF960303};
    // White has no distance left to 255, so its lighter shades stay white. In the next row black
    // has nothing to lose, so its darker shades stay black.
    QTest::newRow("white") << 0xFFFFFFFFu << QList<quint32>{0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF,
                                                            0xFFFFFFFF, 0xFFE5E5E5, 0xFFCCCCCC, 0xFFB2B2B2, 0xFF999999};
    QTest::newRow("black") << 0xFF000000u << QList<quint32>{0xFF737373, 0xFF666666, 0xFF4D4D4D, 0xFF333333, 0xFF191919,
                                                            0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000};
}

void TestTheme::swatch()
{
    QFETCH(quint32, color);
    QFETCH(QList<quint32>, shades);
    const MaterialColor swatch = toMaterialColor(argb(color));
    QCOMPARE(hex(swatch.value.rgba()), hex(color)); // alpha kept
    // shadeKeys and the expected list share one order, 50, 100, 200 and so on up to 900, so one
    // index serves both.
    for (int i = 0; i < 10; ++i) {
        const int key = MaterialColor::shadeKeys[std::size_t(i)];
        // The message names the shade, which a plain comparison inside the loop would not show.
        QVERIFY2(hex(swatch.shade(key).rgba()) == hex(shades[i]),
                 qPrintable(QStringLiteral("shade %1: %2").arg(key).arg(hex(swatch.shade(key).rgba()))));
    }
    // A key without a shade gives an invalid colour; there is no rounding to the nearest shade.
    QVERIFY(!swatch.shade(450).isValid());
}

void TestTheme::colorDefaultsAndDebugText()
{
    const QString expected =
        QStringLiteral("ColorTheme(zafiBeige: Color(0xfff9f7f4), zafiNavy: Color(0xff172957), zafiBlack: Color(0xff4f4f4f), "
                       "zafiGrey: Color(0xff4f4f4f), prescriptions: Color(0xff38bfa7), prescriptionsLight: Color(0xffeaf9f6), "
                       "assessments: Color(0xff3e66b9), assessmentsLight: Color(0xffe7ebf4), session: Color(0xfff58e65), "
                       "sessionLight: Color(0xfffef3ef), iconsColor: Color(0xff172957), hideDropShadow: false, "
                       "showAssessmentPreviewCloseIcon: false, dashboard: Color(0xfff1ebe3), dashboardLight: Color(0xfff5f1eb), "
                       "healthScore: Color(0xff172957), healthScoreLight: Color(0xffe7e9ee), successState: Color(0xff43be4d), "
                       "healthScoreBackground: null, prescriptionsBackground: null, dashboardBackground: null, "
                       "dashboardItemsBackground: null, dashboardIconsColor: null, sliderInputColor: null, "
                       "sliderInputBackgroundColor: null, sliderInputIconColor: null, ctaButtonRadius: null, "
                       "ctaButtonDeactivated: null, ctaButtonActivated: null, assessmentsItemsBackground: null, "
                       "assessmentsBackground: null, assessmentInputButtonActivated: null, "
                       "assessmentInputButtonDeactivated: null, assessmentInputDropdownActivated: null, "
                       "assessmentInputDropdownDeactivated: null, assessmentCompleteBackground: null, "
                       "assessmentLabelMedium: null, sessionsBackground: null, sessionsItemsBackground: null, "
                       "sessionPreviewInfoBoxBackground: null, sessionWorkoutBackground: null, sessionWorkoutCountdown: null)");
    // The whole text is compared, so it pins the default of each field, the order of the fields
    // and the form of an unset one, "null".
    QCOMPARE(ColorTheme{}.toString(), expected);
    // The empty map, a null "colors" value and a non-object one all give the defaults.
    QCOMPARE(colorThemeFromJson(json::object{}), ColorTheme{});
    QCOMPARE(colorThemeFromJson(json::value(nullptr)), ColorTheme{});
    QCOMPARE(colorThemeFromJson(json::value("#FF0000")), ColorTheme{});
    QCOMPARE(colorThemeFromJson(json::parse("[1, 2]")), ColorTheme{});
    // Explicit nulls keep defaults too.
    QCOMPARE(colorThemeFromJson(object(R"({"zafi_navy": null, "cta_button_radius": null,
                                          "hide_drop_shadow": null, "dashboard_background": null})")),
             ColorTheme{});

    // Properties QML binds to: an unset colour reads as an invalid colour, an unset radius as -1.
    const ColorTheme theme;
    QCOMPARE(ColorTheme::staticMetaObject.propertyCount() - ColorTheme::staticMetaObject.propertyOffset(), 42);
    const QMetaObject& mo = ColorTheme::staticMetaObject;
    const QVariant background = mo.property(mo.indexOfProperty("healthScoreBackground")).readOnGadget(&theme);
    // The property has the type QColor even when unset, so QML can ask for .valid and does not
    // meet undefined.
    QCOMPARE(background.metaType(), QMetaType::fromType<QColor>());
    QVERIFY(!background.value<QColor>().isValid());
    // 0 cannot stand for an unset radius, because it is a valid override; hence the negative
    // number, which QML tells apart with >= 0.
    QCOMPARE(mo.property(mo.indexOfProperty("ctaButtonRadius")).readOnGadget(&theme), QVariant(-1.0));
}

void TestTheme::colorKeySetsOnlyItsField_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // JSON text
    QTest::addColumn<QVariant>("expected");
    for (const ColorKey& k : kColorKeys) {
        switch (k.kind) {
        // No default has an alpha of 0x12, so a colour set to this value always shows as a
        // difference, and the row proves that the alpha is read too.
        case 'c':
        case 'o': QTest::newRow(k.key) << k.key << k.field << "\"#12345678\"" << QVariant(argb(0x12345678)); break;
        // Both flags are false by default, so true is the value that makes a difference.
        case 'f': QTest::newRow(k.key) << k.key << k.field << "true" << QVariant(true); break;
        // The JSON number is an integer while the field holds a double, so the expected QVariant
        // is 8.0 to have the same type.
        case 'n': QTest::newRow(k.key) << k.key << k.field << "8" << QVariant(8.0); break;
        }
    }
}

void TestTheme::colorKeySetsOnlyItsField()
{
    QFETCH(QString, key);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QVariant, expected);

    json::object colors;
    // The column holds JSON text, quotes included, so one string column can carry colours, flags
    // and numbers.
    colors[key.toStdString()] = json::parse(value.toStdString());
    const ColorTheme theme = colorThemeFromJson(colors);

    // Expecting exactly one name catches a key wired to the wrong field as well as a key that
    // changes a second one.
    QCOMPARE(differingProperties(theme, ColorTheme{}), QStringList{field});
    const QMetaObject& mo = ColorTheme::staticMetaObject;
    QCOMPARE(mo.property(mo.indexOfProperty(field.toLatin1())).readOnGadget(&theme), expected);
    QVERIFY(theme.toString().contains(field + QLatin1String(": ")));
}

void TestTheme::colorOverridesFromHostTheme()
{
    const ColorTheme theme = colorThemeFromJson(object(R"({"assessments": "#00FF00"})"));
    QCOMPARE(hex(theme.assessments.rgba()), hex(0xFF00FF00));
    // The same green as in swatch_data, this time from host text through the theme, so the shades
    // must agree with that row.
    const MaterialColor shades = toMaterialColor(theme.assessments);
    QCOMPARE(hex(shades.shade(50).rgba()), hex(0xFF73FF73));
    QCOMPARE(hex(shades.shade(400).rgba()), hex(0xFF19FF19));
    QCOMPARE(hex(shades.shade(900).rgba()), hex(0xFF009900));
    ColorTheme expected;
    expected.assessments = argb(0xFF00FF00);
    // Comparing whole themes shows that the other fields kept their defaults.
    QCOMPARE(theme, expected);

    QCOMPARE(colorThemeFromJson(object(R"({"cta_button_radius": 12})")).ctaButtonRadius, std::optional<double>(12.0));
    QCOMPARE(colorThemeFromJson(object(R"({"cta_button_radius": 12.5})")).ctaButtonRadius, std::optional<double>(12.5));
    // A radius of 0 means square corners and must stay apart from no radius at all.
    QCOMPARE(colorThemeFromJson(object(R"({"cta_button_radius": 0})")).ctaButtonRadius, std::optional<double>(0.0));
    QCOMPARE(colorThemeFromJson(object(R"({})")).ctaButtonRadius, std::nullopt);

    // Several kinds of value at once, with a colour that has an alpha and no "#". The unknown key
    // is skipped and does not disturb the others.
    const ColorTheme mixed =
        colorThemeFromJson(object(R"({"hide_drop_shadow": true, "cta_button_radius": 12, "dashboard_background": "80FFFFFF",
                   "unknown_key": "#000000"})"));
    QVERIFY(mixed.hideDropShadow);
    QCOMPARE(hex(mixed.dashboardBackground.rgba()), hex(0x80FFFFFF));
    QVERIFY(
        mixed.toString().contains("hideDropShadow: true, showAssessmentPreviewCloseIcon: false, dashboard: Color(0xfff1ebe3)"));
    QVERIFY(mixed.toString().contains("dashboardBackground: Color(0x80ffffff), dashboardItemsBackground: null"));
    // The radius is stored as a double, so the integer 12 from the JSON prints as "12.0".
    QVERIFY(mixed.toString().contains("ctaButtonRadius: 12.0, "));
}

// Most rows pair a bad value with a good "zafi_navy": the good one must arrive while the bad field
// keeps its default, so one mistake does not discard the rest of the host's theme.
void TestTheme::malformedColorsFallBackPerField_data()
{
    QTest::addColumn<QString>("colors");
    QTest::addColumn<QStringList>("changed"); // fields that still take the host's value

    // 65280 is 0x00FF00, but a colour has to be a text; the number is not converted.
    QTest::newRow("colour as number") << R"({"assessments": 65280, "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("colour as object") << R"({"zafi_beige": {"hex": "#000000"}, "zafi_navy": "#000000"})"
                                      << QStringList{"zafiNavy"};
    QTest::newRow("colour as array") << R"({"zafi_beige": ["#000000"], "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("colour name") << R"({"assessments": "green", "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("optional colour not hex")
        << R"({"sessions_background": "#12345G", "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("optional colour as bool")
        << R"({"sessions_background": true, "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("flag as text") << R"({"hide_drop_shadow": "true", "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    // 1 is not converted to true, while the second flag, a real boolean, applies.
    QTest::newRow("flag as number") << R"({"hide_drop_shadow": 1, "show_assessment_preview_close_icon": true})"
                                    << QStringList{"showAssessmentPreviewCloseIcon"};
    QTest::newRow("radius as text") << R"({"cta_button_radius": "12", "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    // A negative number counts as no radius, in line with the -1 that QML reads for an unset one.
    QTest::newRow("negative radius") << R"({"cta_button_radius": -4, "zafi_navy": "#000000"})" << QStringList{"zafiNavy"};
    QTest::newRow("everything wrong") << R"({"assessments": false, "hide_drop_shadow": "yes",
                                            "cta_button_radius": [], "dashboard_background": 3})"
                                      << QStringList{};
}

void TestTheme::malformedColorsFallBackPerField()
{
    QFETCH(QString, colors);
    QFETCH(QStringList, changed);
    const ColorTheme theme = colorThemeFromJson(json::parse(colors.toStdString()));
    QCOMPARE(differingProperties(theme, ColorTheme{}), changed);
}

void TestTheme::colorEqualityAndHash()
{
    const ColorTheme a = colorThemeFromJson(object(R"({"assessments": "#00FF00", "cta_button_radius": 8})"));
    // The same theme written differently: other key order, 8.0 for 8, lower-case digits and no
    // "#". Equality looks at the parsed values.
    const ColorTheme b = colorThemeFromJson(object(R"({"cta_button_radius": 8.0, "assessments": "00ff00"})"));
    QCOMPARE(a, b);
    // Equal values need equal hashes, or a QHash keyed by the theme would not find its entry.
    QCOMPARE(qHash(a), qHash(b));
    ColorTheme c = a;
    c.ctaButtonRadius.reset();
    QVERIFY(c != a);
    // Unequal values may share a hash in general; this pair checks that the radius enters into it.
    QVERIFY(qHash(c) != qHash(a));
    ColorTheme d = a;
    d.sessionWorkoutCountdown = argb(0xFF000000);
    QVERIFY(d != a);
}

void TestTheme::styleDefaultsAndOverrides_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("weight");
    for (const StyleKey& s : kStyleKeys)
        QTest::newRow(s.key) << s.key << s.name << s.size << s.weight;
}

void TestTheme::styleDefaultsAndOverrides()
{
    QFETCH(QString, key);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(int, weight);
    const QByteArray prop = name.toLatin1();

    // Null in place of the styles gives the default theme, and with the default family it equals a
    // TextTheme built without any JSON.
    const TextTheme defaults = textThemeFromJson(json::value(nullptr), QStringLiteral("Montserrat"));
    QCOMPARE(defaults, TextTheme{});
    const TextStyle style = styleNamed(defaults, prop);
    QCOMPARE(style.fontSize, std::optional<int>(size));
    QCOMPARE(style.fontWeight, weight);
    QCOMPARE(style.fontFamily, QStringLiteral("Montserrat"));
    // Styles have no colour at this stage; buildAppTheme puts zafiBlack into them later.
    QVERIFY(!style.color.isValid());

    json::object styles;
    styles[key.toStdString()] = object(R"({"size": 33, "weight": 900})");
    const TextTheme themed = textThemeFromJson(styles, QStringLiteral("Montserrat"));
    // As with the colours, a key must reach its own style and no other.
    QCOMPARE(differingProperties(themed, defaults), QStringList{name});
    QCOMPARE(styleNamed(themed, prop).fontSize, std::optional<int>(33));
    QCOMPARE(styleNamed(themed, prop).fontWeight, 900);
}

// The attributes are judged one by one. A wrong one counts as missing, so the size falls back to
// none, the weight to 400 and the font to an empty name, while the others still apply.
void TestTheme::getTextStyle_data()
{
    QTest::addColumn<QString>("spec");
    QTest::addColumn<int>("size"); // 0: no size of its own
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("font");

    QTest::newRow("size and weight") << R"({"size": 20, "weight": 500})" << 20 << 500 << "";
    // Just the whole hundreds from 100 to 900 are weights; 450 is not rounded to a neighbour.
    QTest::newRow("unknown weight gives 400") << R"({"weight": 450})" << 0 << 400 << "";
    QTest::newRow("400") << R"({"weight": 400})" << 0 << 400 << "";
    QTest::newRow("empty") << R"({})" << 0 << 400 << "";
    // 400 is left out of the list because it is also the fallback and has a row of its own.
    for (int w : {100, 200, 300, 500, 600, 700, 800, 900})
        QTest::newRow(qPrintable(QStringLiteral("weight %1").arg(w)))
            << QStringLiteral(R"({"weight": %1})").arg(w) << 0 << w << "";
    QTest::newRow("weight 1000") << R"({"weight": 1000})" << 0 << 400 << "";
    QTest::newRow("font") << R"({"font": "Roboto", "size": 11})" << 11 << 400 << "Roboto";
    QTest::newRow("size as text") << R"({"size": "20", "weight": 700})" << 0 << 700 << "";
    // The size must be a JSON integer; 20.5 is neither rounded nor cut to 20.
    QTest::newRow("size as double") << R"({"size": 20.5, "weight": 700})" << 0 << 700 << "";
    QTest::newRow("size zero") << R"({"size": 0})" << 0 << 400 << "";
    QTest::newRow("negative size") << R"({"size": -3})" << 0 << 400 << "";
    // 99999999999 is beyond the range of a 32-bit int, so it must be refused and not wrapped
    // around.
    QTest::newRow("huge size") << R"({"size": 99999999999})" << 0 << 400 << "";
    QTest::newRow("weight as text") << R"({"size": 12, "weight": "700"})" << 12 << 400 << "";
    // Even a whole number is refused when it is written as a double.
    QTest::newRow("weight as double") << R"({"weight": 700.0})" << 0 << 400 << "";
    QTest::newRow("font as number") << R"({"font": 7, "size": 12})" << 12 << 400 << "";
    QTest::newRow("nulls") << R"({"font": null, "size": null, "weight": null})" << 0 << 400 << "";
}

void TestTheme::getTextStyle()
{
    QFETCH(QString, spec);
    QFETCH(int, size);
    QFETCH(int, weight);
    QFETCH(QString, font);
    const TextStyle style = zafi::getTextStyle(object(spec.toUtf8().constData()));
    // The int column cannot hold "no size", so 0 stands for it; a spec with size 0 gives no size
    // either, so the two cannot clash.
    QCOMPARE(style.fontSize, size ? std::optional<int>(size) : std::nullopt);
    QCOMPARE(style.fontWeight, weight);
    QCOMPARE(style.fontFamily, font);
    QVERIFY(!style.color.isValid());
}

void TestTheme::fontFamilyAlwaysComesFromTheKeys()
{
    const json::object styles = object(R"({"title_large": {"font": "Roboto", "size": 20, "weight": 500},
                                           "body_small": {"weight": 450}})");
    // getTextStyle reads "Roboto" from such a spec, but here the family argument wins over the
    // "font" in the JSON.
    const TextTheme theme = textThemeFromJson(styles, QStringLiteral("Montserrat"));
    QCOMPARE(theme.titleLarge.fontFamily, QStringLiteral("Montserrat"));
    QCOMPARE(theme.titleLarge.fontSize, std::optional<int>(20));
    QCOMPARE(theme.titleLarge.fontWeight, 500);
    // An override replaces the whole default style: no size of its own.
    QCOMPARE(theme.bodySmall.fontSize, std::nullopt);
    QCOMPARE(theme.bodySmall.fontWeight, 400);

    const TextTheme roboto = textThemeFromJson(json::object{}, QStringLiteral("Roboto"));
    const QMetaObject& mo = TextTheme::staticMetaObject;
    for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i) {
        const TextStyle s = mo.property(i).readOnGadget(&roboto).value<TextStyle>();
        QCOMPARE(s.fontFamily, QStringLiteral("Roboto"));
        // Comparing the whole style shows that size and weight stay as they are when the family
        // changes.
        QCOMPARE(s, styleNamed(TextTheme{}, mo.property(i).name()).withFontFamily(QStringLiteral("Roboto")));
    }
}

void TestTheme::malformedTextStylesFallBack()
{
    // A style that is not an object keeps its default; a bad attribute counts as absent while
    // the style's other attributes and the other styles apply.
    const TextTheme theme =
        textThemeFromJson(object(R"({"display_large": 12, "display_small": "big", "title_large": {"size": "x", "weight": 700},
                   "label_small": {"size": 30}})"),
                          QStringLiteral("Montserrat"));
    QCOMPARE(theme.displayLarge, TextTheme{}.displayLarge);
    QCOMPARE(theme.displaySmall, TextTheme{}.displaySmall);
    QCOMPARE(theme.titleLarge.fontSize, std::nullopt);
    QCOMPARE(theme.titleLarge.fontWeight, 700);
    QCOMPARE(theme.labelSmall.fontSize, std::optional<int>(30));
    // The extra parentheses are for the macro: without them the preprocessor would take the comma
    // between the braces as the end of an argument.
    QCOMPARE(differingProperties(theme, TextTheme{}), (QStringList{"titleLarge", "labelSmall"}));

    // An array that holds the name of a key is still not an object of styles.
    QCOMPARE(textThemeFromJson(json::parse(R"(["display_large"])"), QStringLiteral("Montserrat")), TextTheme{});
    QCOMPARE(textThemeFromJson(json::value("x"), QStringLiteral("Montserrat")), TextTheme{});
}

void TestTheme::styleFontAndDebugText()
{
    const TextStyle style = TextTheme{}.headlineMedium.withColor(argb(0xFF3E66B9));
    const QFont font = style.font();
    QCOMPARE(font.families(), QStringList{"Montserrat"});
    // Sizes are pixels, so font() has to set the pixel size and not the point size.
    QCOMPARE(font.pixelSize(), 24);
    QCOMPARE(font.weight(), QFont::ExtraBold);
    QCOMPARE(style.toString(),
             QStringLiteral("TextStyle(fontFamily: Montserrat, fontSize: 24, fontWeight: 800, color: Color(0xff3e66b9))"));
    QVERIFY(TextTheme{}.toString().startsWith(
        "TextTheme(displayLarge: TextStyle(fontFamily: Montserrat, fontSize: 45, fontWeight: 800, color: null), "
        "displayMedium: "));

    TextStyle sizeless = zafi::getTextStyle(object(R"({"weight": 300})"));
    // The comparison is with a fresh QFont and not with a number because the default depends on
    // the platform; a font sized in points reports -1 here.
    QCOMPARE(sizeless.font().pixelSize(), QFont().pixelSize()); // the platform default applies
    QCOMPARE(sizeless.font().weight(), QFont::Light);
    QVERIFY(sizeless.toString().contains("fontSize: null"));

    // QML sees size 0 for no size and an invalid colour for no colour.
    const QMetaObject& mo = TextStyle::staticMetaObject;
    // The property is an int and cannot be null, so 0 marks a missing size. getTextStyle turns a
    // size of 0 into none, so 0 has no second meaning.
    QCOMPARE(mo.property(mo.indexOfProperty("fontSize")).readOnGadget(&sizeless), QVariant(0));
    QVERIFY(!mo.property(mo.indexOfProperty("color")).readOnGadget(&sizeless).value<QColor>().isValid());
    QCOMPARE(mo.property(mo.indexOfProperty("color")).readOnGadget(&style).value<QColor>(), argb(0xFF3E66B9));
}

void TestTheme::appThemeDefaults()
{
    // With false as the fourth argument the app bar is filled with the primary colour and has a
    // white title and icons. With true, as in the next test, it is transparent and the title and
    // icons take the primary colour.
    const AppTheme t = buildAppTheme(ColorTheme{}, TextTheme{}, QStringLiteral("#3E66B9"), false, QStringLiteral("Montserrat"));
    const QColor primary = argb(0xFF3E66B9), white = argb(0xFFFFFFFF), black = argb(0xFF000000);
    QCOMPARE(t.primaryColor, primary);
    QCOMPARE(t.pageBackground, white);

    const AppColorScheme& s = t.colorScheme;
    QCOMPARE(s.primary, primary);
    QCOMPARE(s.onPrimary, white);
    QCOMPARE(s.secondary, argb(0xFF03DAC6));
    QCOMPARE(s.onSecondary, black);
    QCOMPARE(s.error, argb(0xFFB00020));
    QCOMPARE(s.onError, white);
    QCOMPARE(s.background, white);
    QCOMPARE(s.onBackground, black);
    QCOMPARE(s.surface, white);
    QCOMPARE(s.onSurface, black);

    // Every style in zafiBlack, sizes and weights untouched.
    QCOMPARE(t.textTheme, TextTheme{}.withColor(argb(0xFF4F4F4F)));

    QVERIFY(t.appBar.centerTitle);
    QCOMPARE(t.appBar.backgroundColor, primary);
    QCOMPARE(t.appBar.iconColor, white);
    // The title is labelMedium with another colour, so a host override of "label_medium" changes
    // the app bar as well.
    QCOMPARE(t.appBar.titleStyle, TextTheme{}.labelMedium.withColor(white));

    QCOMPARE(t.buttonRadius, kBigBorderRadiusCircular);
    // The three kinds of button share size, radius and label style, so one loop checks them.
    for (const ButtonStyle* b : {&t.filledButton, &t.outlinedButton, &t.textButton}) {
        QCOMPARE(b->fixedSize, QSizeF(300, 50));
        QCOMPARE(b->radius, 50.0);
        // The label comes from the coloured text theme in the result, not from the colourless one
        // passed in.
        QCOMPARE(b->labelStyle, t.textTheme.labelLarge);
    }
    // 6 is the elevation while drop shadows are shown; "hide_drop_shadow" takes it to 0 in the
    // next test.
    QCOMPARE(t.filledButton.elevation, 6.0);
    QCOMPARE(t.filledButton.foreground, white);
    QCOMPARE(t.filledButton.disabledForeground, white);
    QCOMPARE(t.filledButton.background, primary); // no ctaButtonActivated
    // The alpha 0x1F is 31 of 255, so this is black at about 12 percent.
    QCOMPARE(t.filledButton.disabledBackground, argb(0x1F000000)); // no ctaButtonDeactivated
    QCOMPARE(t.filledButton.borderWidth, 0.0);
    QCOMPARE(t.outlinedButton.borderWidth, 1.0);
    QCOMPARE(t.outlinedButton.borderColor, primary);
    QCOMPARE(t.textButton.borderWidth, 0.0);

    QCOMPARE(kSmallBorderRadiusCircular, 10.0);
    QCOMPARE(kMediumBorderRadiusCircular, 20.0);
}

void TestTheme::appThemeFollowsKeysAndColors()
{
    // These overrides differ from what the defaults test expects, so a value that is not passed
    // through shows up.
    const ColorTheme colors = colorThemeFromJson(object(R"({"zafi_black": "#101010", "cta_button_radius": 8,
        "hide_drop_shadow": true, "cta_button_activated": "#00AA00", "cta_button_deactivated": "#CCCCCC"})"));
    const TextTheme text = textThemeFromJson(object(R"({"label_medium": {"size": 15}})"), QStringLiteral("Roboto"));
    const AppTheme t = buildAppTheme(colors, text, QStringLiteral("#FF0000"), true, QStringLiteral("Roboto"));
    const QColor red = argb(0xFFFF0000);

    // The alpha alone is checked, because at 0 the other channels cannot be seen.
    QCOMPARE(t.appBar.backgroundColor.alpha(), 0);
    QCOMPARE(t.appBar.iconColor, red);
    QCOMPARE(t.appBar.titleStyle.color, std::optional<QColor>(red));
    QCOMPARE(t.appBar.titleStyle.fontFamily, QStringLiteral("Roboto"));
    QCOMPARE(t.appBar.titleStyle.fontSize, std::optional<int>(15));
    QCOMPARE(t.textTheme.bodyLarge.color, std::optional<QColor>(argb(0xFF101010)));

    // "cta_button_radius" sets the radius of the filled, the outlined and the text button alike,
    // despite its narrower name.
    QCOMPARE(t.buttonRadius, 8.0);
    QCOMPARE(t.filledButton.radius, 8.0);
    QCOMPARE(t.outlinedButton.radius, 8.0);
    QCOMPARE(t.textButton.radius, 8.0);
    QCOMPARE(t.filledButton.elevation, 0.0);
    QCOMPARE(t.filledButton.background, argb(0xFF00AA00));
    QCOMPARE(t.filledButton.disabledBackground, argb(0xFFCCCCCC));
    // The border follows the primary colour and not "cta_button_activated", which colours the
    // filled button.
    QCOMPARE(t.outlinedButton.borderColor, red);
    QCOMPARE(t.colorScheme.primary, red);
}

void TestTheme::appThemePrimaryColor_data()
{
    QTest::addColumn<QString>("primaryColor");
    QTest::addColumn<quint32>("expected");
    QTest::newRow("hex") << "#00FF00" << 0xFF00FF00u;
    QTest::newRow("with alpha") << "#8000FF00" << 0x8000FF00u;
    QTest::newRow("not hex falls back") << "green" << kDefaultPrimaryColor;
    QTest::newRow("empty falls back") << "" << kDefaultPrimaryColor;
}

void TestTheme::appThemePrimaryColor()
{
    QFETCH(QString, primaryColor);
    QFETCH(quint32, expected);
    const AppTheme t = buildAppTheme(ColorTheme{}, TextTheme{}, primaryColor, false, kDefaultFontFamily);
    // The primary colour is checked in three places, so the alpha and the fallback must also reach
    // the parts derived from it.
    QCOMPARE(hex(t.primaryColor.rgba()), hex(expected));
    QCOMPARE(hex(t.appBar.backgroundColor.rgba()), hex(expected));
    QCOMPARE(hex(t.outlinedButton.borderColor.rgba()), hex(expected));
}

void TestTheme::qmlReadsThemeValues()
{
    // Declared first and so destroyed last: the component and the root object need the engine
    // alive.
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The probe reads the theme as a view has to: it tests .valid for a colour, >= 0 for the
    // radius and > 0 for a size, and brings its own fallback for each.
    component.setData(R"(
        import QtQuick
        QtObject {
            property var colors
            property var text
            property var app
            readonly property color assessments: colors.assessments
            readonly property color background: colors.healthScoreBackground.valid ? colors.healthScoreBackground : "white"
            readonly property color sessions: colors.sessionsBackground.valid ? colors.sessionsBackground : "white"
            readonly property real radius: colors.ctaButtonRadius >= 0 ? colors.ctaButtonRadius : 50
            readonly property bool noShadow: colors.hideDropShadow
            readonly property int titleSize: text.titleLarge.fontSize > 0 ? text.titleLarge.fontSize : -1
            readonly property int bodySize: text.bodySmall.fontSize > 0 ? text.bodySmall.fontSize : -1
            readonly property int titleWeight: text.titleLarge.font.weight
            readonly property string family: text.titleLarge.font.family
            readonly property color appBarIcon: app.appBar.iconColor
            readonly property real buttonHeight: app.filledButton.fixedSize.height
        })",
                      QUrl(QStringLiteral("qrc:/inline/ThemeProbe.qml")));
    QVERIFY2(component.isReady(), qPrintable(component.errorString()));
    const ColorTheme colors = colorThemeFromJson(object(R"({"hide_drop_shadow": true, "sessions_background": "#00FF00"})"));
    // The override has a weight but no size, so body_small ends up without one and the probe gives
    // -1.
    const TextTheme text = textThemeFromJson(object(R"({"body_small": {"weight": 700}})"), kDefaultFontFamily);
    const AppTheme app = buildAppTheme(colors, text, "#FF0000", true, kDefaultFontFamily);
    QVariantMap initial{
        {"colors", QVariant::fromValue(colors)}, {"text", QVariant::fromValue(text)}, {"app", QVariant::fromValue(app)}};
    // Initial properties are set before the bindings are first evaluated; set later, the bindings
    // would start from undefined colours and styles. The caller owns the created object, hence the
    // unique_ptr.
    std::unique_ptr<QObject> root(component.createWithInitialProperties(initial));
    QVERIFY2(root, qPrintable(component.errorString()));

    QCOMPARE(root->property("assessments").value<QColor>(), argb(0xFF3E66B9));
    // "health_score_background" is not in the JSON, so the colour is invalid and the probe picks
    // white, while "sessions_background" is given and comes through.
    QCOMPARE(root->property("background").value<QColor>(), QColor(Qt::white));
    QCOMPARE(root->property("sessions").value<QColor>(), argb(0xFF00FF00));
    QCOMPARE(root->property("radius").toDouble(), 50.0);
    QCOMPARE(root->property("noShadow").toBool(), true);
    QCOMPARE(root->property("titleSize").toInt(), 16);
    QCOMPARE(root->property("bodySize").toInt(), -1);
    QCOMPARE(root->property("titleWeight").toInt(), 700);
    QCOMPARE(root->property("family").toString(), QStringLiteral("Montserrat"));
    QCOMPARE(root->property("appBarIcon").value<QColor>(), argb(0xFFFF0000));
    QCOMPARE(root->property("buttonHeight").toDouble(), 50.0);
}

void TestTheme::shellAddsOnlyTheWeightsItsThemeShows()
{
    // Without font files there is nothing the shell could add, so the test is skipped and does not
    // fail.
    if (!QFile::exists(kBundledFontsPath + "/Montserrat_300Light.ttf"))
        QSKIP("no fonts fetched (scripts/fetch-fonts)");
    state::Container container;
    Navigator navigator(nullptr);
    // The shell is given the container and the navigator, so it is declared after them and
    // destroyed before them.
    AppShell shell(container, navigator);
    // Asks the font database anew at each call, since the answer changes when the shell adds a
    // face.
    const auto faces = [] { return QFontDatabase::styles("Montserrat"); };
    // These are the faces for 400, 600, 700 and 800, the weights that occur in the default styles;
    // the weights of the faces in the second loop do not occur there.
    for (const char* face : {"Regular", "SemiBold", "Bold", "ExtraBold"})
        QVERIFY2(faces().contains(face), face);
    for (const char* face : {"Thin", "ExtraLight", "Light", "Medium", "Black"})
        QVERIFY2(!faces().contains(face), face);

    // A host theme with a light body: the face is there when the views hear of the new theme.
    QStringList facesWhenAnnounced;
    // The faces are recorded inside the signal. A face added just after it would be missing when
    // the views lay out their text, and a check after the update could not tell the difference.
    connect(&shell, &AppShell::appearanceChanged, this, [&] { facesWhenAnnounced = faces(); });
    container.notifier(moduleKeysManagerProvider)
        .updateModuleKeys(ModuleKeysUpdate{.textTheme = object(R"({"body_large": {"weight": 300}})")});
    // No event loop runs between the update and this line, so the shell has to take over the new
    // theme within the call.
    QCOMPARE(shell.text().bodyLarge.fontWeight, 300);
    QVERIFY2(facesWhenAnnounced.contains("Light"), qPrintable(facesWhenAnnounced.join(", ")));
    QVERIFY(!faces().contains("Thin"));
    // QFontInfo describes the font that was really matched, while QFont holds the request alone.
    QCOMPARE(QFontInfo(shell.text().bodyLarge.font()).styleName(), QStringLiteral("Light"));

    // A host family of its own needs none of the bundled faces but the error heading's.
    QCOMPARE(bundledWeightsFor(textThemeFromJson(json::object(), "Roboto")), QList<int>{800});
}

// A valid name ends in an underscore, three digits that make a hundred from 100 to 900, an
// optional style name without digits, and ".ttf" or ".otf". The names that break this rule give 0.
void TestTheme::fontWeightFromFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("weight");
    QTest::newRow("extra bold") << "Montserrat_800ExtraBold.ttf" << 800;
    QTest::newRow("thin, otf") << "Montserrat_100Thin.otf" << 100;
    QTest::newRow("black") << "Montserrat_900Black.ttf" << 900;
    QTest::newRow("no style name") << "Face_400.ttf" << 400;
    QTest::newRow("the last underscore counts") << "My_Face_600SemiBold.ttf" << 600;
    QTest::newRow("not a hundred") << "Face_450Medium.ttf" << 0;
    QTest::newRow("zero") << "Face_000Thin.ttf" << 0;
    QTest::newRow("four digits") << "Face_1000Bold.ttf" << 0;
    // Counting from the last underscore leaves "Bold", which does not start with digits.
    QTest::newRow("underscore after the weight") << "Face_400_Bold.ttf" << 0;
    QTest::newRow("digit in the style") << "Face_400Bold2.ttf" << 0;
    QTest::newRow("no underscore") << "Face400Bold.ttf" << 0;
    QTest::newRow("other kind") << "Face_400Bold.woff" << 0;
    QTest::newRow("upper-case extension") << "Face_400Bold.TTF" << 0;
    QTest::newRow("licence") << "OFL.txt" << 0;
    // The name is shorter than an underscore, three digits and the extension together, so the
    // length has to be checked before three digits are read.
    QTest::newRow("too short") << "_40.ttf" << 0;
}

void TestTheme::fontWeightFromFileName()
{
    QFETCH(QString, name);
    QFETCH(int, weight);
    QCOMPARE(bundledFontWeight(name), weight);
}

void TestTheme::bundledFontsRegister()
{
    // An empty folder in the source tree means the fonts were not fetched, and the test is
    // skipped. Fonts there but not at kBundledFontsPath mean that the build has to be configured
    // again, and the test fails.
    const QDir assets(qEnvironmentVariable("ZAFI_SOURCE_DIR") + "/zafi_components/assets/fonts");
    if (assets.entryList({"*.ttf"}, QDir::Files).isEmpty())
        QSKIP("no fonts fetched (scripts/fetch-fonts)");
    QVERIFY2(QFile::exists(kBundledFontsPath + "/Montserrat_400Regular.ttf"),
             "fonts fetched after the last configure: re-run cmake");

    // Each static face registers under the family "Montserrat" (plus its own legacy name such
    // as "Montserrat ExtraBold").
    const QStringList families = registerBundledFonts();
    QVERIFY2(families.contains("Montserrat"), qPrintable(families.join(", ")));
    // A second call has to give the same families, so a caller need not remember whether the fonts
    // are registered already.
    QCOMPARE(registerBundledFonts(), families);
    for (const char* style : {"Regular", "Medium", "SemiBold", "Bold", "ExtraBold", "Black"})
        QVERIFY2(QFontDatabase::styles("Montserrat").contains(style), style);

    // A style's weight picks the real face of that weight, not a synthesised one.
    const QList<QPair<TextStyle, QString>> faces{{TextTheme{}.bodyLarge, "Regular"},
                                                 {TextTheme{}.labelLarge, "SemiBold"},
                                                 {TextTheme{}.displayMedium, "Bold"},
                                                 {TextTheme{}.displayLarge, "ExtraBold"}};
    for (const auto& [style, face] : faces) {
        // The info tells which face was matched: without the right file Qt could still answer with
        // a neighbouring weight, and the style name would give that away.
        const QFontInfo info(style.font());
        QCOMPARE(info.family(), QStringLiteral("Montserrat"));
        QCOMPARE(info.styleName(), face);
    }
}

// The macro creates the application object before the slots run, which the font database needs.
// The moc file is included below it because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestTheme)
#include "test_theme.moc"
