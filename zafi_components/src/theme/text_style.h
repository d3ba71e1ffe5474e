#pragma once
// One text style record and how one host override object shapes it; the fifteen named styles
// are in text_theme.h.
#include "zafi_platform/src/json.h"

#include <QColor>
#include <QFont>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

#include <optional>

class QDebug;

namespace zafi {

// The family used when the host names none; its files are bundled with the module.
inline const QString kDefaultFontFamily = QStringLiteral("Montserrat");

// One text style. Sizes are logical pixels (QML's font.pixelSize); weights are on the 100..900
// scale that QFont::Weight uses. A style without a size uses the platform's default text size,
// one without a colour (an invalid QColor) the colour of the place that shows it. QML reads a
// missing size as 0.
struct TextStyle {
    Q_GADGET
    QML_VALUE_TYPE(textStyle)
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(int fontSize READ _fontSize)
    Q_PROPERTY(int fontWeight MEMBER fontWeight)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QFont font READ font)

public:
    QString fontFamily;
    std::optional<int> fontSize;
    int fontWeight = 400;
    QColor color;

    [[nodiscard]] static TextStyle of(int size, int weight)
    {
        TextStyle s;
        s.fontFamily = kDefaultFontFamily;
        s.fontSize = size;
        s.fontWeight = weight;
        return s;
    }
    [[nodiscard]] TextStyle withColor(const QColor& c) const
    {
        TextStyle s = *this;
        s.color = c;
        return s;
    }
    [[nodiscard]] TextStyle withFontFamily(const QString& family) const
    {
        TextStyle s = *this;
        s.fontFamily = family;
        return s;
    }

    // Family, pixel size (when set) and weight as a QFont, for QML's `font:` bindings.
    [[nodiscard]] QFont font() const;

    bool operator==(const TextStyle&) const = default;

    // "TextStyle(fontFamily: Montserrat, fontSize: 24, fontWeight: 800, color: null)"
    [[nodiscard]] QString toString() const;

private:
    int _fontSize() const { return fontSize.value_or(0); }
};

// A style from one override object {"font": text, "size": integer, "weight": integer}, every
// member optional. Weights 100, 200, 300, 500, 600, 700, 800 and 900 are taken as they are, any
// other value gives 400. A missing size leaves the style without a size. A member of the wrong
// type (or a size below 1) counts as absent.
[[nodiscard]] TextStyle getTextStyle(const json::object& spec);

[[nodiscard]] size_t qHash(const TextStyle& style, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const TextStyle& style);

} // namespace zafi
