/*
 * Announces changes of an item's accessible name, description or state as AT-SPI signals over
 * D-Bus. The three public functions differ only in the member and arguments they hand to send(),
 * which finds the item's node and emits on the connection Qt's bridge already holds. Built without
 * ZAFI_HAVE_ATSPI, they do nothing.
 */
#include "accessible_events.h"

#include <QAccessible>

#include "zafi_components/src/components_logging.h"

#ifdef ZAFI_HAVE_ATSPI
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>
#endif

namespace zafi::AccessibleEvents {

namespace {

#ifdef ZAFI_HAVE_ATSPI
// Qt's AT-SPI bridge names its accessibility-bus connection so, and gives each node this path.
constexpr const char* kBridgeConnection = "a11y";
constexpr const char* kNodePathPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kObjectEvents = "org.a11y.atspi.Event.Object";

// An AT-SPI object event (minor name, two details, a value) from the item's node.
void send(QObject* item, const char* member, const QString& minor, int detail1, const QVariant& value)
{
    // With accessibility inactive this returns before an accessible interface is created for the
    // item.
    if (!item || !QAccessible::isActive())
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    if (!iface || !iface->isValid())
        return;
    // This constructor only looks up an existing connection by name; an unknown name gives a
    // disconnected object, which the next check catches.
    QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
    if (!bus.isConnected()) {
        qCDebug(lcComponents) << "no AT-SPI connection of Qt's bridge: event" << member << minor << "not sent";
        return;
    }
    // A node with the unique id 12 gets the path "/org/a11y/atspi/accessible/12".
    const QString path = QString::fromLatin1(kNodePathPrefix) + QString::number(QAccessible::uniqueId(iface));
    QDBusMessage signal = QDBusMessage::createSignal(path, QString::fromLatin1(kObjectEvents), QString::fromLatin1(member));
    // The order and types of the arguments form the signal's signature: string, two integers, a
    // variant and a map, here empty.
    signal << minor << detail1 << 0 << QVariant::fromValue(QDBusVariant(value)) << QVariantMap();
    if (!bus.send(signal))
        qCDebug(lcComponents) << "AT-SPI event" << member << minor << "not sent:" << bus.lastError().message();
}
#endif

} // namespace

void nameChanged(QObject* item, const QString& name)
{
#ifdef ZAFI_HAVE_ATSPI
    send(item, "PropertyChange", QStringLiteral("accessible-name"), 0, name);
#else
    (void)item;
    (void)name;
#endif
}

void descriptionChanged(QObject* item, const QString& description)
{
#ifdef ZAFI_HAVE_ATSPI
    send(item, "PropertyChange", QStringLiteral("accessible-description"), 0, description);
#else
    (void)item;
    (void)description;
#endif
}

void stateChanged(QObject* item, const char* state, bool on)
{
#ifdef ZAFI_HAVE_ATSPI
    // Turning "checked" on sends "checked" with details 1 and 0; turning it off sends 0 and 0.
    send(item, "StateChanged", QString::fromLatin1(state), on ? 1 : 0, 0);
#else
    (void)item;
    (void)state;
    (void)on;
#endif
}

} // namespace zafi::AccessibleEvents
