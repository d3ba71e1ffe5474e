#pragma once
// Colours from hex texts and ten-shade swatches derived from one colour.
#include <QColor>
#include <QString>

#include <array>
#include <optional>

namespace zafi {

// Reads "#RRGGBB", "RRGGBB" (made opaque) or an "AARRGGBB" text with or without one "#".
// A 6- or 7-character text gets "ff" in front; then the first "#" (wherever it is) is dropped and
// the rest is read as one hexadecimal number whose low 32 bits are alpha, red, green and blue.
// Gives nothing for an empty text or one that holds anything but hex digits after that step.
[[nodiscard]] std::optional<QColor> fromHex(const QString& text);

// The colour as a QColor with exactly these ARGB bits (QColor::fromRgba, spelled out for clarity).
[[nodiscard]] inline QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

// An optional colour (invalid when unset) or, when it is unset, the fallback.
[[nodiscard]] inline QColor colorOr(const QColor& color, const QColor& fallback)
{
    return color.isValid() ? color : fallback;
}

// A colour with its ten shades 50, 100, 200, ..., 900: lower keys lighter, higher keys darker,
// shade 500 the colour itself made opaque.
struct MaterialColor {
    static constexpr std::array<int, 10> shadeKeys{50, 100, 200, 300, 400, 500, 600, 700, 800, 900};

    QColor value; // the colour as given, alpha included
    std::array<QColor, 10> shades; // in the order of shadeKeys, all opaque

    // The shade with the given key, or an invalid colour for a key that is not in shadeKeys.
    [[nodiscard]] QColor shade(int key) const;

    bool operator==(const MaterialColor&) const = default;
};

// Shade for strength s (0.05, then 0.1 * i for i = 1..9, in double precision): with d = 0.5 - s,
// each channel c becomes c + round((d < 0 ? c : 255 - c) * d), rounded half away from zero.
[[nodiscard]] MaterialColor toMaterialColor(const QColor& color);

// "Color(0xaarrggbb)": the form colours take in the records' debug texts.
[[nodiscard]] QString colorDebugText(const QColor& color);

} // namespace zafi
