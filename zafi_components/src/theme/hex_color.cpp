/*
 * Parses hex texts into colours, derives a swatch of ten shades from one colour and formats
 * colours as hex for debug texts.
 */
#include "zafi_components/src/theme/hex_color.h"

#include <cmath>

namespace zafi {

std::optional<QColor> fromHex(const QString& text)
{
    QString hex = text;
    // The length is tested while the "#" is still there, so "#38BFA7" becomes "ff#38BFA7", then
    // "ff38BFA7", and is read as 0xff38bfa7.
    if (hex.size() == 6 || hex.size() == 7)
        hex.prepend(QLatin1String("ff"));
    const qsizetype hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        hex.remove(hash, 1);
    // Catches a lone "#" as well as an empty text.
    if (hex.isEmpty())
        return std::nullopt;

    quint32 value = 0; // shifting through a 32-bit value keeps exactly the low 32 bits
    for (const QChar ch : hex) {
        const char16_t c = ch.unicode();
        quint32 digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        value = (value << 4) | digit;
    }
    return argb(value);
}

QColor MaterialColor::shade(int key) const
{
    for (std::size_t i = 0; i < shadeKeys.size(); ++i) {
        if (shadeKeys[i] == key)
            return shades[i];
    }
    return {};
}

MaterialColor toMaterialColor(const QColor& color)
{
    MaterialColor swatch;
    swatch.value = color;
    const int channels[3] = {color.red(), color.green(), color.blue()};
    for (std::size_t i = 0; i < MaterialColor::shadeKeys.size(); ++i) {
        const double strength = i == 0 ? 0.05 : 0.1 * double(i);
        // d runs from 0.45 down to -0.4, which keeps each channel within 0..255. A channel of 100
        // becomes 100 + round(155 * 0.45) = 170 for shade 50, stays 100 for shade 500 and becomes
        // 60 for shade 900.
        const double d = 0.5 - strength;
        int out[3];
        for (int k = 0; k < 3; ++k) {
            const int c = channels[k];
            out[k] = c + int(std::round((d < 0 ? c : 255 - c) * d)); // std::round: half away from zero
        }
        swatch.shades[i] = QColor(out[0], out[1], out[2]);
    }
    return swatch;
}

QString colorDebugText(const QColor& color)
{
    return QStringLiteral("Color(0x%1)").arg(color.rgba(), 8, 16, QLatin1Char('0'));
}

} // namespace zafi
