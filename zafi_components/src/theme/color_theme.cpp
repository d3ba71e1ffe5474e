/*
 * Reads a colour theme from a host's JSON map, and also prints it, hashes it and lists its keys.
 * Each of these jobs walks the same field table and calls std::visit with a small visitor, whose
 * overloads pick the handling by the member's type: colour, switch or optional radius. Reading
 * starts from a default theme and overwrites just the fields that have a usable value, so a bad
 * entry costs that one setting and not the whole theme.
 */
#include "zafi_components/src/theme/color_theme.h"

#include "zafi_components/src/theme/hex_color.h"

#include <QDebug>

#include <variant>

namespace zafi {
namespace {

using Member = std::variant<QColor ColorTheme::*, bool ColorTheme::*, std::optional<double> ColorTheme::*>;

// Ties a name for debug text and a JSON key to a pointer to member. The two can differ: "session"
// is read from "session_builder".
struct Field {
    const char* name;
    const char* key;
    Member member;
};

// Every field in record order with its key in the "colors" map; this one table drives reading,
// the debug text and the hash.
const Field kFields[] = {
    {"zafiBeige", "zafi_beige", &ColorTheme::zafiBeige},
    {"zafiNavy", "zafi_navy", &ColorTheme::zafiNavy},
    {"zafiBlack", "zafi_black", &ColorTheme::zafiBlack},
    {"zafiGrey", "zafi_grey", &ColorTheme::zafiGrey},
    {"prescriptions", "prescriptions", &ColorTheme::prescriptions},
    {"prescriptionsLight", "prescriptions_light", &ColorTheme::prescriptionsLight},
    {"assessments", "assessments", &ColorTheme::assessments},
    {"assessmentsLight", "assessments_light", &ColorTheme::assessmentsLight},
    {"session", "session_builder", &ColorTheme::session},
    {"sessionLight", "session_builder_light", &ColorTheme::sessionLight},
    {"iconsColor", "icons_color", &ColorTheme::iconsColor},
    {"hideDropShadow", "hide_drop_shadow", &ColorTheme::hideDropShadow},
    {"showAssessmentPreviewCloseIcon", "show_assessment_preview_close_icon", &ColorTheme::showAssessmentPreviewCloseIcon},
    {"dashboard", "dashboard", &ColorTheme::dashboard},
    {"dashboardLight", "dashboard_light", &ColorTheme::dashboardLight},
    {"healthScore", "health_score", &ColorTheme::healthScore},
    {"healthScoreLight", "health_score_light", &ColorTheme::healthScoreLight},
    {"successState", "success_state", &ColorTheme::successState},
    {"healthScoreBackground", "health_score_background", &ColorTheme::healthScoreBackground},
    {"prescriptionsBackground", "prescriptions_background", &ColorTheme::prescriptionsBackground},
    {"dashboardBackground", "dashboard_background", &ColorTheme::dashboardBackground},
    {"dashboardItemsBackground", "dashboard_items_background", &ColorTheme::dashboardItemsBackground},
    {"dashboardIconsColor", "dashboard_icons_color", &ColorTheme::dashboardIconsColor},
    {"sliderInputColor", "slider_input_color", &ColorTheme::sliderInputColor},
    {"sliderInputBackgroundColor", "slider_input_background_color", &ColorTheme::sliderInputBackgroundColor},
    {"sliderInputIconColor", "slider_input_icon_color", &ColorTheme::sliderInputIconColor},
    {"ctaButtonRadius", "cta_button_radius", &ColorTheme::ctaButtonRadius},
    {"ctaButtonDeactivated", "cta_button_deactivated", &ColorTheme::ctaButtonDeactivated},
    {"ctaButtonActivated", "cta_button_activated", &ColorTheme::ctaButtonActivated},
    {"assessmentsItemsBackground", "assessments_items_background", &ColorTheme::assessmentsItemsBackground},
    {"assessmentsBackground", "assessments_background", &ColorTheme::assessmentsBackground},
    {"assessmentInputButtonActivated", "assessment_input_button_activated", &ColorTheme::assessmentInputButtonActivated},
    {"assessmentInputButtonDeactivated", "assessment_input_button_deactivated", &ColorTheme::assessmentInputButtonDeactivated},
    {"assessmentInputDropdownActivated", "assessment_input_dropdown_activated", &ColorTheme::assessmentInputDropdownActivated},
    {"assessmentInputDropdownDeactivated", "assessment_input_dropdown_deactivated",
     &ColorTheme::assessmentInputDropdownDeactivated},
    {"assessmentCompleteBackground", "assessment_complete_background", &ColorTheme::assessmentCompleteBackground},
    {"assessmentLabelMedium", "assessment_label_medium", &ColorTheme::assessmentLabelMedium},
    {"sessionsBackground", "sessions_background", &ColorTheme::sessionsBackground},
    {"sessionsItemsBackground", "sessions_items_background", &ColorTheme::sessionsItemsBackground},
    {"sessionPreviewInfoBoxBackground", "session_preview_info_box_background", &ColorTheme::sessionPreviewInfoBoxBackground},
    {"sessionWorkoutBackground", "session_workout_background", &ColorTheme::sessionWorkoutBackground},
    {"sessionWorkoutCountdown", "session_workout_countdown", &ColorTheme::sessionWorkoutCountdown},
};
// Update this count together with the table. A ColorTheme member without a row would be neither
// read from JSON, printed, hashed nor listed as a key.
static_assert(std::size(kFields) == 42);

// Empty for anything but a string that fromHex accepts, which lets the caller keep the default.
std::optional<QColor> colorFrom(const json::value& v)
{
    if (const json::string* text = v.if_string())
        return fromHex(toQString(*text));
    return std::nullopt;
}

std::optional<double> radiusFrom(const json::value& v)
{
    // The JSON value keeps whole numbers and fractions as different kinds, so 8 and 8.5 arrive by
    // different branches and both must be accepted. A number written as a string is refused.
    double r;
    if (v.is_int64())
        r = double(v.get_int64());
    else if (v.is_uint64())
        r = double(v.get_uint64());
    else if (v.is_double())
        r = v.get_double();
    else
        return std::nullopt;
    // Negative radii are refused, and so is NaN, since its comparison with 0 is false.
    return r >= 0 ? std::optional<double>(r) : std::nullopt;
}

// Applies one present, non-null entry; a value of the wrong kind leaves the field as it is.
struct Apply {
    // Both references are borrowed, so the visitor must not outlive the visit it is made for.
    ColorTheme& theme;
    const json::value& v;
    void operator()(QColor ColorTheme::*m) const
    {
        if (auto c = colorFrom(v))
            theme.*m = *c;
    }
    void operator()(bool ColorTheme::*m) const
    {
        if (v.is_bool())
            theme.*m = v.get_bool();
    }
    void operator()(std::optional<double> ColorTheme::*m) const
    {
        if (auto r = radiusFrom(v))
            theme.*m = *r;
    }
};

QString numberText(double v)
{
    QString s = QString::number(v, 'g', 17);
    // Marks whole numbers as floating point: 8 becomes "8.0", while "8.5" and "1e+20" stay as they
    // are. The test for "n" keeps "inf" and "nan" from getting a suffix.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('n')))
        s += QLatin1String(".0");
    return s;
}

struct Text {
    const ColorTheme& theme;
    QString operator()(QColor ColorTheme::*m) const
    {
        // An invalid QColor stands for a colour that was not set.
        return (theme.*m).isValid() ? colorDebugText(theme.*m) : QStringLiteral("null");
    }
    QString operator()(bool ColorTheme::*m) const { return theme.*m ? QStringLiteral("true") : QStringLiteral("false"); }
    QString operator()(std::optional<double> ColorTheme::*m) const
    {
        return (theme.*m) ? numberText(*(theme.*m)) : QStringLiteral("null");
    }
};

// A key's kind and default as a host writes them.
struct Documented {
    // The visitor sees the member but not its table row, so it leaves the key empty for
    // colorThemeKeys to fill in.
    const ColorTheme& theme;
    ThemeKey operator()(QColor ColorTheme::*m) const
    {
        const QColor c = theme.*m;
        if (!c.isValid())
            return {{}, QStringLiteral("colour"), QStringLiteral("not set")};
        // Alpha is written just when it matters: opaque red gives "#FF0000", half-transparent red
        // "#80FF0000", with the alpha digits in front.
        const QString hex = c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
        return {{}, QStringLiteral("colour"), hex.toUpper()};
    }
    ThemeKey operator()(bool ColorTheme::*m) const
    {
        return {{}, QStringLiteral("true or false"), theme.*m ? QStringLiteral("true") : QStringLiteral("false")};
    }
    ThemeKey operator()(std::optional<double> ColorTheme::*m) const
    {
        return {{}, QStringLiteral("number, 0 or more"), (theme.*m) ? numberText(*(theme.*m)) : QStringLiteral("not set")};
    }
};

struct Hash {
    const ColorTheme& theme;
    // Unset colours give 0 without reading their channels; the XOR constant helps keep set ones
    // apart from that.
    size_t operator()(QColor ColorTheme::*m) const { return (theme.*m).isValid() ? ::qHash((theme.*m).rgba()) ^ 0x9e37u : 0u; }
    size_t operator()(bool ColorTheme::*m) const { return theme.*m ? 1u : 2u; }
    size_t operator()(std::optional<double> ColorTheme::*m) const { return (theme.*m) ? ::qHash(*(theme.*m)) : 0u; }
};

} // namespace

ColorTheme colorThemeFromJson(const json::object& colors)
{
    ColorTheme theme;
    for (const Field& field : kFields) {
        const auto it = colors.find(field.key);
        // An explicit null counts as an absent key, so a host cannot use it to clear a default.
        // Keys outside the table are never looked up and so have no effect.
        if (it == colors.end() || it->value().is_null())
            continue;
        std::visit(Apply{theme, it->value()}, field.member);
    }
    return theme;
}

// Accepts whatever the backend sent: null, an array or a string yields the default theme instead
// of an error.
ColorTheme colorThemeFromJson(const json::value& colors)
{
    if (const json::object* object = colors.if_object())
        return colorThemeFromJson(*object);
    return ColorTheme{};
}

QString ColorTheme::toString() const
{
    QString out = QStringLiteral("ColorTheme(");
    bool first = true;
    for (const Field& field : kFields) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += QLatin1String(field.name) + QLatin1String(": ") + std::visit(Text{*this}, field.member);
    }
    return out + QLatin1Char(')');
}

QList<ThemeKey> colorThemeKeys()
{
    // Defaults are taken from a freshly built theme, so the list follows the member initialisers
    // and needs no second copy of them.
    const ColorTheme defaults;
    QList<ThemeKey> keys;
    for (const Field& field : kFields) {
        ThemeKey key = std::visit(Documented{defaults}, field.member);
        key.key = QString::fromLatin1(field.key);
        keys.append(key);
    }
    return keys;
}

// Being noexcept, this would end the program if a visitor threw.
size_t qHash(const ColorTheme& theme, size_t seed) noexcept
{
    for (const Field& field : kFields)
        seed ^= std::visit(Hash{theme}, field.member) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    return seed;
}

QDebug operator<<(QDebug debug, const ColorTheme& theme)
{
    // Restores the caller's quoting and spacing on return, so the settings changed below do not
    // leak into the rest of the log line.
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << theme.toString();
    return debug;
}

} // namespace zafi
