/*
 * Groups what an app bar is drawn with into one value type that QML can read and C++ can compare
 * member by member.
 */
#pragma once
// The app bar style of the application theme (app_theme.h).
#include "zafi_components/src/theme/text_style.h"

#include <QColor>
#include <QMetaType>
#include <qqmlintegration.h>

namespace zafi {

struct AppBarStyle {
    Q_GADGET
    QML_VALUE_TYPE(appBarStyle)
    Q_PROPERTY(bool centerTitle MEMBER centerTitle)
    Q_PROPERTY(QColor backgroundColor MEMBER backgroundColor)
    Q_PROPERTY(QColor iconColor MEMBER iconColor)
    Q_PROPERTY(zafi::TextStyle titleStyle MEMBER titleStyle)

public:
    bool centerTitle = true;
    // Invalid until set; buildAppTheme fills both colours.
    QColor backgroundColor;
    QColor iconColor;
    TextStyle titleStyle;
    bool operator==(const AppBarStyle&) const = default;
};

} // namespace zafi
