#pragma once
// Keeping the screen on, on Linux: org.freedesktop.ScreenSaver's Inhibit on the session bus
// while a hold lives, UnInhibit with its cookie when the last one goes. The calls do not wait:
// a release that comes before the inhibit's answer gives the cookie back when it arrives. The
// bus is reached at the first hold; the cookie also goes when this object's connection closes
// (the service drops the inhibits of a client that leaves the bus, a crash included). No bus,
// or no such service: a debug line, and the screen is left to its own timeout.
#include "zafi_platform/src/system/dbus/session_bus.h"
#include "zafi_platform/src/system/screen_wake.h"

#include <QObject>

#include <optional>

class QDBusPendingCallWatcher;

namespace zafi {

class ScreenSaverWake : public ScreenWake {
public:
    ScreenSaverWake();
    ~ScreenSaverWake() override;

protected:
    void apply(bool keepOn) override;

private:
    void inhibit();
    void uninhibit(uint cookie);
    void inhibited(QDBusPendingCallWatcher* call);

    std::optional<SessionBus> _bus;
    bool _busTried = false;
    QObject _calls; // the watchers of calls under way
    QDBusPendingCallWatcher* _pending = nullptr;
    std::optional<uint> _cookie;
    bool _wanted = false;
    bool _closing = false;
};

} // namespace zafi
