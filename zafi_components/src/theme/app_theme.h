#pragma once
// The theme applied to the whole application: colour scheme, text, app bar and button styles,
// derived from the colour theme, the text theme and three module keys.
#include "zafi_components/src/theme/color_theme.h"
#include "zafi_components/src/theme/text_theme.h"

#include <QColor>
#include <QMetaType>
#include <QSizeF>
#include <QString>

namespace zafi {

// Used when the primary colour text of the module keys is not a hex colour.
inline constexpr quint32 kDefaultPrimaryColor = 0xFF3E66B9;

struct AppColorScheme {
    Q_GADGET
    Q_PROPERTY(QColor primary MEMBER primary)
    Q_PROPERTY(QColor onPrimary MEMBER onPrimary)
    Q_PROPERTY(QColor secondary MEMBER secondary)
    Q_PROPERTY(QColor onSecondary MEMBER onSecondary)
    Q_PROPERTY(QColor error MEMBER error)
    Q_PROPERTY(QColor onError MEMBER onError)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor onBackground MEMBER onBackground)
    Q_PROPERTY(QColor surface MEMBER surface)
    Q_PROPERTY(QColor onSurface MEMBER onSurface)

public:
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor error;
    QColor onError;
    QColor background;
    QColor onBackground;
    QColor surface;
    QColor onSurface;
    bool operator==(const AppColorScheme&) const = default;
};

struct AppBarStyle {
    Q_GADGET
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(zafi::TextStyle titleStyle MEMBER titleStyle)

public:
    bool centerTitle = true;
    QColor backgroundColor;
    QColor iconColor;
    TextStyle titleStyle;
    bool operator==(const AppBarStyle&) const = default;
};

// One button kind. All colours are concrete; borderWidth 0 means no border.
struct ButtonStyle {
    Q_GADGET
    Q_PROPERTY(QSizeF fixedSize MEMBER fixedSize)
    Q_PROPERTY(double radius MEMBER radius)
    Q_PROPERTY(double elevation MEMBER elevation)
    Q_PROPERTY(zafi::TextStyle labelStyle MEMBER labelStyle)
    Q_PROPERTY(QColor foreground MEMBER foreground)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor disabledForeground MEMBER disabledForeground)
    Q_PROPERTY(QColor disabledBackground MEMBER disabledBackground)
    Q_PROPERTY(double borderWidth MEMBER borderWidth)
    Q_PROPERTY(QColor borderColor MEMBER borderColor)

public:
    QSizeF fixedSize{300, 50};
    double radius = 0;
    double elevation = 0;
    TextStyle labelStyle;
    QColor foreground;
    QColor background;
    QColor disabledForeground;
    QColor disabledBackground;
    double borderWidth = 0;
    QColor borderColor;
    bool operator==(const ButtonStyle&) const = default;
};

struct AppTheme {
    Q_GADGET
    Q_PROPERTY(QColor primaryColor MEMBER primaryColor)
    Q_PROPERTY(zafi::TextTheme textTheme MEMBER textTheme)
    Q_PROPERTY(QColor pageBackground MEMBER pageBackground)
    Q_PROPERTY(zafi::AppColorScheme colorScheme MEMBER colorScheme)
    Q_PROPERTY(zafi::AppBarStyle appBar MEMBER appBar)
    Q_PROPERTY(double buttonRadius MEMBER buttonRadius)
    Q_PROPERTY(zafi::ButtonStyle filledButton MEMBER filledButton)
    Q_PROPERTY(zafi::ButtonStyle outlinedButton MEMBER outlinedButton)
    Q_PROPERTY(zafi::ButtonStyle textButton MEMBER textButton)

public:
    QColor primaryColor;
    TextTheme textTheme; // every style in ColorTheme::zafiBlack
    QColor pageBackground;
    AppColorScheme colorScheme;
    AppBarStyle appBar;
    double buttonRadius = 0;
    ButtonStyle filledButton;
    ButtonStyle outlinedButton;
    ButtonStyle textButton;
    bool operator==(const AppTheme&) const = default;
};

// primaryColor is the module keys' hex text (kDefaultPrimaryColor when it does not parse);
// isAppBarTransparent and fontFamily are the module keys' fields of those names.
[[nodiscard]] AppTheme buildAppTheme(const ColorTheme& colors, const TextTheme& text, const QString& primaryColor,
                                     bool isAppBarTransparent, const QString& fontFamily);

} // namespace zafi
