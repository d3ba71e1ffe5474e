/*
 * Answers the player's Identity from the application's display name, or a fixed name when that is
 * empty.
 */
#include "zafi_platform/src/system/dbus/mpris_root_adaptor.h"

#include <QGuiApplication>

namespace zafi {

QString MprisRootAdaptor::identity() const
{
    const QString name = QGuiApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("ZAFI") : name;
}

} // namespace zafi
