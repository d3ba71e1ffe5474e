#include "zafi_components/src/theme/text_theme.h"

#include "zafi_components/src/theme/hex_color.h"

#include <QDebug>

#include <limits>

namespace zafi {
namespace {

struct StyleField {
    const char* name;
    const char* key;
    TextStyle TextTheme::*member;
};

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
static_assert(std::size(kStyles) == 15);

// An integer member as an int, or nothing when it is absent, not an integer or out of int range.
std::optional<int> intMember(const json::object& spec, const char* key)
{
    const auto it = spec.find(key);
    if (it == spec.end())
        return std::nullopt;
    const json::value& v = it->value();
    if (v.is_int64() && v.get_int64() >= std::numeric_limits<int>::min() && v.get_int64() <= std::numeric_limits<int>::max())
        return int(v.get_int64());
    if (v.is_uint64() && v.get_uint64() <= std::uint64_t(std::numeric_limits<int>::max()))
        return int(v.get_uint64());
    return std::nullopt;
}

int weightFrom(std::optional<int> weight)
{
    switch (weight.value_or(400)) {
    case 100:
    case 200:
    case 300:
    case 500:
    case 600:
    case 700:
    case 800:
    case 900: return *weight;
    default: return 400;
    }
}

} // namespace

QFont TextStyle::font() const
{
    QFont f;
    if (!fontFamily.isEmpty())
        f.setFamilies({fontFamily});
    if (fontSize)
        f.setPixelSize(*fontSize);
    f.setWeight(QFont::Weight(fontWeight));
    return f;
}

QString TextStyle::toString() const
{
    return QStringLiteral("TextStyle(fontFamily: %1, fontSize: %2, fontWeight: %3, color: %4)")
        .arg(fontFamily, fontSize ? QString::number(*fontSize) : QStringLiteral("null"), QString::number(fontWeight),
             color ? colorDebugText(*color) : QStringLiteral("null"));
}

TextTheme TextTheme::withColor(const QColor& color) const
{
    TextTheme out = *this;
    for (const StyleField& field : kStyles)
        (out.*field.member).color = color;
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

TextStyle getTextStyle(const json::object& spec)
{
    TextStyle style;
    style.fontWeight = weightFrom(intMember(spec, "weight"));
    if (const auto size = intMember(spec, "size"); size && *size > 0)
        style.fontSize = size;
    if (const auto it = spec.find("font"); it != spec.end() && it->value().is_string())
        style.fontFamily = toQString(it->value().get_string());
    return style;
}

TextTheme textThemeFromJson(const json::object& textStyles, const QString& fontFamily)
{
    TextTheme theme;
    for (const StyleField& field : kStyles) {
        TextStyle& style = theme.*field.member;
        if (const auto it = textStyles.find(field.key); it != textStyles.end() && it->value().is_object())
            style = getTextStyle(it->value().get_object());
        style.fontFamily = fontFamily;
    }
    return theme;
}

TextTheme textThemeFromJson(const json::value& textStyles, const QString& fontFamily)
{
    if (const json::object* object = textStyles.if_object())
        return textThemeFromJson(*object, fontFamily);
    return textThemeFromJson(json::object{}, fontFamily);
}

size_t qHash(const TextStyle& style, size_t seed) noexcept
{
    return qHashMulti(seed, style.fontFamily, style.fontSize.value_or(-1), style.fontWeight,
                      style.color ? style.color->rgba() : 0u, style.color.has_value());
}

QDebug operator<<(QDebug debug, const TextStyle& style)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << style.toString();
    return debug;
}

QDebug operator<<(QDebug debug, const TextTheme& theme)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << theme.toString();
    return debug;
}

} // namespace zafi
