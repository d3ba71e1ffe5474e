/*
 * Applies host overrides to the named text styles and lists, recolours and prints them. One table
 * links each style's printed name, its JSON key and its member, and the functions here loop over
 * that table instead of naming styles themselves. Table order is therefore the order of styles(),
 * of the debug text and of the documented keys.
 */
#include "zafi_components/src/theme/text_theme.h"

#include <QDebug>

#include <iterator>

namespace zafi {
namespace {

// The pointer to member lets one loop read or write the same style in whichever TextTheme it is
// given.
struct StyleField {
    const char* name;
    const char* key;
    TextStyle TextTheme::*member;
};

// A style added to TextTheme needs a row here too, or withColor, the overrides and the key list
// would pass it by.
const StyleField kStyles[] = {
    {"displayLarge", "display_large", &TextTheme::displayLarge},
    {"displayMedium", "display_medium", &TextTheme::displayMedium},
    {"displaySmall", "display_small", &TextTheme::displaySmall},
    {"headlineLarge", "headline_large", &TextTheme::headlineLarge},
    {"headlineMedium", "headline_medium", &TextTheme::headlineMedium},
    {"headlineSmall", "headline_small", &TextTheme::headlineSmall},
    {"titleLarge", "title_large", &TextTheme::titleLarge},
    {"titleMedium", "title_medium", &TextTheme::titleMedium},
    {"titleSmall", "title_small", &TextTheme::titleSmall},
    {"bodyLarge", "body_large", &TextTheme::bodyLarge},
    {"bodyMedium", "body_medium", &TextTheme::bodyMedium},
    {"bodySmall", "body_small", &TextTheme::bodySmall},
    {"labelLarge", "label_large", &TextTheme::labelLarge},
    {"labelMedium", "label_medium", &TextTheme::labelMedium},
    {"labelSmall", "label_small", &TextTheme::labelSmall},
};
// Catches a row added or dropped by accident; it does not compare the rows with the members of
// TextTheme.
static_assert(std::size(kStyles) == 15);

} // namespace

TextTheme TextTheme::withColor(const QColor& color) const
{
    TextTheme out = *this;
    for (const StyleField& field : kStyles)
        (out.*field.member).color = color;
    // An invalid colour is assigned like any other and so clears the colour of the styles.
    return out;
}

QList<TextStyle> TextTheme::styles() const
{
    QList<TextStyle> all;
    all.reserve(qsizetype(std::size(kStyles)));
    for (const StyleField& field : kStyles)
        all.append(this->*field.member);
    return all;
}

QString TextTheme::toString() const
{
    QString out = QStringLiteral("TextTheme(");
    bool first = true;
    for (const StyleField& field : kStyles) {
        if (!first)
            out += QLatin1String(", ");
        first = false;
        out += QLatin1String(field.name) + QLatin1String(": ") + (this->*field.member).toString();
    }
    return out + QLatin1Char(')');
}

TextTheme textThemeFromJson(const json::object& textStyles, const QString& fontFamily)
{
    TextTheme theme;
    for (const StyleField& field : kStyles) {
        TextStyle& style = theme.*field.member;
        // The override replaces the whole default, not just the members it names: {"weight": 700}
        // under "body_large" loses the default size 14 and ends up without a size.
        if (const auto it = textStyles.find(field.key); it != textStyles.end() && it->value().is_object())
            style = getTextStyle(it->value().get_object());
        // Set after the override and outside the condition, so it reaches kept defaults too and
        // overwrites a "font" the override gave.
        style.fontFamily = fontFamily;
    }
    return theme;
}

TextTheme textThemeFromJson(const json::value& textStyles, const QString& fontFamily)
{
    if (const json::object* object = textStyles.if_object())
        return textThemeFromJson(*object, fontFamily);
    // An empty object matches no key, yet the loop still runs and gives the defaults the requested
    // family.
    return textThemeFromJson(json::object{}, fontFamily);
}

QList<ThemeKey> textStyleKeys()
{
    // Defaults are read from a fresh theme, so the list follows the initialisers in TextTheme:
    // "display_large" gives "size 45, weight 800".
    const TextTheme defaults;
    QList<ThemeKey> keys;
    for (const StyleField& field : kStyles) {
        const TextStyle& style = defaults.*field.member;
        keys.append({QString::fromLatin1(field.key), QStringLiteral("style object"),
                     QStringLiteral("size %1, weight %2").arg(style.fontSize.value_or(0)).arg(style.fontWeight)});
    }
    return keys;
}

QDebug operator<<(QDebug debug, const TextTheme& theme)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << theme.toString();
    return debug;
}

} // namespace zafi
