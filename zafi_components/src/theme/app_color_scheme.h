/*
 * Holds colours in pairs, each fill beside the colour for content drawn on it, as one value that
 * QML reads by property name and C++ compares as a whole.
 */
#pragma once
// The colour scheme of the application theme (app_theme.h).
#include <QColor>
#include <QMetaType>
#include <qqmlintegration.h>

namespace zafi {

struct AppColorScheme {
    Q_GADGET
    QML_VALUE_TYPE(appColorScheme)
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
    // The order of these members is part of the contract: buildAppTheme fills them by position, so
    // swapping two would exchange their colours without a compile error.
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

} // namespace zafi
