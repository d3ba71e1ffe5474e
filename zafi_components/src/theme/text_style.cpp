/*
 * Reads a text style from a JSON override and converts a style to a font, a debug text and a hash.
 * Members that cannot be used are dropped one by one, so a bad size does not cost the style its
 * weight or family. Unset size and colour stay distinguishable from set ones in the text and the
 * hash.
 */
#include "zafi_components/src/theme/text_style.h"

#include "zafi_components/src/theme/hex_color.h"

#include <QDebug>

#include <limits>

namespace zafi {
namespace {

// An integer member as an int, or nothing when it is absent, not an integer or out of int range.
std::optional<int> intMember(const json::object& spec, const char* key)
{
    const auto it = spec.find(key);
    if (it == spec.end())
        return std::nullopt;
    const json::value& v = it->value();
    if (v.is_int64() && v.get_int64() >= std::numeric_limits<int>::min() && v.get_int64() <= std::numeric_limits<int>::max())
        return int(v.get_int64());
    // An unsigned value needs only the upper bound checked. A number stored as a double, such as
    // 16.0, matches neither test and gives nothing.
    if (v.is_uint64() && v.get_uint64() <= std::uint64_t(std::numeric_limits<int>::max()))
        return int(v.get_uint64());
    return std::nullopt;
}

int weightFrom(std::optional<int> weight)
{
    // An absent weight becomes 400, which has no case of its own, so the dereference below is
    // reached only when a weight is present. 450 also ends in the default.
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
             color.isValid() ? colorDebugText(color) : QStringLiteral("null"));
}

TextStyle getTextStyle(const json::object& spec)
{
    // Starts without size or family, not from a named default: {"weight": 700} gives weight 700
    // and no size.
    TextStyle style;
    style.fontWeight = weightFrom(intMember(spec, "weight"));
    if (const auto size = intMember(spec, "size"); size && *size > 0)
        style.fontSize = size;
    if (const auto it = spec.find("font"); it != spec.end() && it->value().is_string())
        style.fontFamily = toQString(it->value().get_string());
    return style;
}

size_t qHash(const TextStyle& style, size_t seed) noexcept
{
    // The validity flag tells an unset colour from fully transparent black, as both contribute 0
    // as their rgba value.
    return qHashMulti(seed, style.fontFamily, style.fontSize.value_or(-1), style.fontWeight,
                      style.color.isValid() ? style.color.rgba() : 0u, style.color.isValid());
}

QDebug operator<<(QDebug debug, const TextStyle& style)
{
    QDebugStateSaver saver(debug);
    debug.noquote().nospace() << style.toString();
    return debug;
}

} // namespace zafi
