#pragma once
// The system's media controls on Linux: an MPRIS 2 player on the session bus
// ("org.mpris.MediaPlayer2.zafi.instance<pid>", object /org/mpris/MediaPlayer2), published
// while something is shown and withdrawn when nothing is. The bus is reached when the first
// player is shown, never at start-up. No bus, or a bus that refuses the name: a debug line, and
// the screens play on as before.
#include "zafi_platform/src/system/dbus/session_bus.h"
#include "zafi_platform/src/system/media_controls.h"

#include <QObject>
#include <QTimer>

namespace zafi {

class MprisPlayerAdaptor;

class MprisMediaControls : public QObject, public MediaControls {
    Q_OBJECT
public:
    // One per process (the bus name is the process's): the living one, or a new one.
    [[nodiscard]] static std::shared_ptr<MprisMediaControls> instance();
    [[nodiscard]] static QString serviceName();

    MprisMediaControls();
    ~MprisMediaControls() override;

    // Whether the player is on the bus now.
    [[nodiscard]] bool published() const { return _state == State::Published; }

protected:
    void show(const NowPlaying& playing) override;
    void withdraw() override;

private:
    enum class State { Off, Published, Unavailable };
    void publish();
    void unpublish();

    MprisPlayerAdaptor* _player = nullptr;
    std::optional<SessionBus> _bus;
    State _state = State::Off;
    // A player that goes and another that comes in the same turn of the loop (the next
    // exercise in place of this one) keep the name.
    QTimer _withdrawal;
};

} // namespace zafi
