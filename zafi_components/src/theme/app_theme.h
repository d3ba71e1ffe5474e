#pragma once
// The theme applied to the whole application: colour scheme, text, app bar and button styles,
// derived from the colour theme, the text theme and three module keys.
#include "zafi_components/src/theme/app_bar_style.h"
#include "zafi_components/src/theme/app_color_scheme.h"
#include "zafi_components/src/theme/button_style.h"
#include "zafi_components/src/theme/color_theme.h"
#include "zafi_components/src/theme/text_theme.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <qqmlintegration.h>

namespace zafi {

// Used when the primary colour text of the module keys is not a hex colour.
inline constexpr quint32 kDefaultPrimaryColor = 0xFF3E66B9;

struct AppTheme {
    Q_GADGET
    QML_VALUE_TYPE(appTheme)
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
