#pragma once
// The style of one button kind of the application theme (app_theme.h).
#include "zafi_components/src/theme/text_style.h"

#include <QColor>
#include <QMetaType>
#include <QSizeF>
#include <qqmlintegration.h>

namespace zafi {

// One button kind. All colours are concrete; borderWidth 0 means no border.
struct ButtonStyle {
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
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

} // namespace zafi
