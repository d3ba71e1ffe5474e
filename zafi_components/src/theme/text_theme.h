#pragma once
// The fifteen named text styles of the module and how host overrides ("text_styles" map) and the
// module's font family shape them.
#include "zafi_components/src/theme/text_style.h"
#include "zafi_components/src/theme/theme_key.h"
#include "zafi_platform/src/json.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

class QDebug;

namespace zafi {

// The fifteen named styles. A default-constructed TextTheme holds the default styles in
// kDefaultFontFamily.
struct TextTheme {
    Q_GADGET
    QML_VALUE_TYPE(textTheme)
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

// Builds the text theme from the host's "text_styles" map and the module's font family: for each
// of the fifteen keys an override object replaces the default style (getTextStyle), anything else
// (absent, null, or a value that is not an object) keeps the default; then every style takes
// fontFamily, whatever family an override named. A "text_styles" value that is not an object
// (null included) gives the default styles.
[[nodiscard]] TextTheme textThemeFromJson(const json::object& textStyles, const QString& fontFamily);
[[nodiscard]] TextTheme textThemeFromJson(const json::value& textStyles, const QString& fontFamily);

// Every key of the "text_styles" map in the order of TextTheme, with its default size and weight.
[[nodiscard]] QList<ThemeKey> textStyleKeys();

QDebug operator<<(QDebug debug, const TextTheme& theme);

} // namespace zafi
