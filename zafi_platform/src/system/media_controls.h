#pragma once
// The system's media controls: a player the user reaches without the app (MPRIS on Linux; a
// MediaSession on Android, Now Playing and the remote commands on iOS, each one subclass).
// A screen that plays opens a session; the newest session with something to show is shown, and its
// handler gets the commands. Dropping the last session withdraws the player.
//
//   std::shared_ptr<MediaSession> session = controls->open([this](MediaCommand c) { ... });
//   session->update(nowPlaying);   // shown from the first update on
//   session.reset();               // withdrawn (unless an older session lives: it shows again)
#include "zafi_platform/src/system/now_playing.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zafi {

class MediaSession;

class MediaControls : public std::enable_shared_from_this<MediaControls> {
public:
    using CommandHandler = std::function<void(MediaCommand)>;

    virtual ~MediaControls();
    [[nodiscard]] std::shared_ptr<MediaSession> open(CommandHandler onCommand);
    // What is shown now; nothing while no session has been updated.
    [[nodiscard]] const std::optional<NowPlaying>& shown() const { return _shown; }

protected:
    // Called when what is shown changes (a new player, or the same one with new values).
    virtual void show(const NowPlaying& playing) = 0;
    // Called when nothing is left to show.
    virtual void withdraw() = 0;
    // The system sent a command: it goes to the shown session's handler.
    void command(MediaCommand command);

private:
    friend class MediaSession;
    void sessionUpdated(MediaSession* session);
    void sessionClosed(MediaSession* session);
    void showTop();

    std::vector<MediaSession*> _sessions; // oldest first
    std::optional<NowPlaying> _shown;
};

// Where there are no system media controls: nothing is shown anywhere.
class NoMediaControls : public MediaControls {
protected:
    void show(const NowPlaying&) override { }
    void withdraw() override { }
};

// The platform's media controls: MPRIS on the session bus on Linux (one per process), none
// elsewhere.
[[nodiscard]] std::shared_ptr<MediaControls> systemMediaControls();

} // namespace zafi
