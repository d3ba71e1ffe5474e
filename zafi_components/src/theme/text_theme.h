#pragma once
// Text styles: one style record, the fifteen named styles of the module and how host overrides
// ("text_styles" map) and the module's font family shape them.
#include "zafi_platform/src/json.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <optional>

class QDebug;

namespace zafi {

// The family used when the host names none; its files are bundled with the module.
inline const QString kDefaultFontFamily = QStringLiteral("Montserrat");

// One text style. Sizes are logical pixels (QML's font.pixelSize); weights are on the 100..900
// scale that QFont::Weight uses. A style without a size uses the platform's default text size,
// one without a colour the colour of the place that shows it.
struct TextStyle {
    Q_GADGET
    Q_PROPERTY(QString fontFamily MEMBER fontFamily)
    Q_PROPERTY(QVariant fontSize READ _fontSize)
    Q_PROPERTY(int fontWeight MEMBER fontWeight)
    Q_PROPERTY(QVariant color READ _color)
    Q_PROPERTY(QFont font READ font)

public:
    QString fontFamily;
    std::optional<int> fontSize;
    int fontWeight = 400;
    std::optional<QColor> color;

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
    QVariant _fontSize() const { return fontSize ? QVariant(*fontSize) : QVariant(); }
    QVariant _color() const { return color ? QVariant(*color) : QVariant(); }
};

// The fifteen named styles. A default-constructed TextTheme holds the default styles in
// kDefaultFontFamily.
struct TextTheme {
    Q_GADGET
    Q_PROPERTY(zafi::TextStyle displayLarge MEMBER displayLarge)
    Q_PROPERTY(zafi::TextStyle displayMedium MEMBER displayMedium)
    Q_PROPERTY(zafi::TextStyle displaySmall MEMBER displaySmall)
    Q_PROPERTY(zafi::TextStyle headlineLarge MEMBER headlineLarge)
    Q_PROPERTY(zafi::TextStyle headlineMedium MEMBER headlineMedium)
    Q_PROPERTY(zafi::TextStyle headlineSmall MEMBER headlineSmall)
    Q_PROPERTY(zafi::TextStyle titleLarge MEMBER titleLarge)
    Q_PROPERTY(zafi::TextStyle titleMedium MEMBER titleMedium)
    Q_PROPERTY(zafi::TextStyle titleSmall MEMBER titleSmall)
    Q_PROPERTY(zafi::TextStyle bodyLarge MEMBER bodyLarge)
    Q_PROPERTY(zafi::TextStyle bodyMedium MEMBER bodyMedium)
    Q_PROPERTY(zafi::TextStyle bodySmall MEMBER bodySmall)
    Q_PROPERTY(zafi::TextStyle labelLarge MEMBER labelLarge)
    Q_PROPERTY(zafi::TextStyle labelMedium MEMBER labelMedium)
    Q_PROPERTY(zafi::TextStyle labelSmall MEMBER labelSmall)

public:
    TextStyle displayLarge = TextStyle::of(45, 800);
    TextStyle displayMedium = TextStyle::of(45, 700);
    TextStyle displaySmall = TextStyle::of(24, 800);
    TextStyle headlineLarge = TextStyle::of(28, 800);
    TextStyle headlineMedium = TextStyle::of(24, 800);
    TextStyle headlineSmall = TextStyle::of(18, 700);
    TextStyle titleLarge = TextStyle::of(16, 700);
    TextStyle titleMedium = TextStyle::of(12, 600);
    TextStyle titleSmall = TextStyle::of(14, 800);
    TextStyle bodyLarge = TextStyle::of(14, 400);
    TextStyle bodyMedium = TextStyle::of(12, 400);
    TextStyle bodySmall = TextStyle::of(10, 400);
    TextStyle labelLarge = TextStyle::of(14, 600);
    TextStyle labelMedium = TextStyle::of(12, 600);
    TextStyle labelSmall = TextStyle::of(10, 600);

    // A copy in which every style has this colour.
    [[nodiscard]] TextTheme withColor(const QColor& color) const;
    // The fifteen styles, in the order above.
    [[nodiscard]] QList<TextStyle> styles() const;

    bool operator==(const TextTheme&) const = default;

    // "TextTheme(displayLarge: TextStyle(...), ..., labelSmall: TextStyle(...))"
    [[nodiscard]] QString toString() const;
};

// A style from one override object {"font": text, "size": integer, "weight": integer}, every
// member optional. Weights 100, 200, 300, 500, 600, 700, 800 and 900 are taken as they are, any
// other value gives 400. A missing size leaves the style without a size. A member of the wrong
// type (or a size below 1) counts as absent.
[[nodiscard]] TextStyle getTextStyle(const json::object& spec);

// Builds the text theme from the host's "text_styles" map and the module's font family: for each
// of the fifteen keys an override object replaces the default style (getTextStyle), anything else
// (absent, null, or a value that is not an object) keeps the default; then every style takes
// fontFamily, whatever family an override named. A "text_styles" value that is not an object
// (null included) gives the default styles.
[[nodiscard]] TextTheme textThemeFromJson(const json::object& textStyles, const QString& fontFamily);
[[nodiscard]] TextTheme textThemeFromJson(const json::value& textStyles, const QString& fontFamily);

[[nodiscard]] size_t qHash(const TextStyle& style, size_t seed = 0) noexcept;
QDebug operator<<(QDebug debug, const TextStyle& style);
QDebug operator<<(QDebug debug, const TextTheme& theme);

} // namespace zafi
