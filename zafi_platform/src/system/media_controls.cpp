/*
 * Keeps the open sessions in order and shows the newest one that has values. Updates and closings
 * both end in showTop(), which calls show() or withdraw() only if the result differs from _shown.
 * Commands travel the other way, through the same newest-first search, to that session's handler.
 */
#include "zafi_platform/src/system/media_controls.h"

#include "zafi_platform/src/system/media_session.h"

#include <algorithm>

#ifdef ZAFI_HAS_DBUS
#include "zafi_platform/src/system/dbus/mpris_media_controls.h"
#endif

namespace zafi {

MediaControls::~MediaControls() = default;

std::shared_ptr<MediaSession> MediaControls::open(CommandHandler onCommand)
{
    auto session = std::make_shared<MediaSession>(shared_from_this(), std::move(onCommand));
    // A plain pointer, since the session owns these controls and a shared one would form a cycle;
    // the session's destructor removes it through sessionClosed().
    _sessions.push_back(session.get());
    return session;
}

void MediaControls::command(MediaCommand command)
{
    // The newest session that shows something; its handler may destroy it (and the last
    // session, this object).
    const std::shared_ptr<MediaControls> self = shared_from_this();
    for (auto it = _sessions.rbegin(); it != _sessions.rend(); ++it) {
        if ((*it)->_playing) {
            // A copy, so the function outlives a session destroyed while it runs.
            const CommandHandler handler = (*it)->_onCommand;
            if (handler)
                handler(command);
            return;
        }
    }
}

void MediaControls::sessionUpdated(MediaSession*)
{
    showTop();
}

void MediaControls::sessionClosed(MediaSession* session)
{
    _sessions.erase(std::remove(_sessions.begin(), _sessions.end(), session), _sessions.end());
    showTop();
}

void MediaControls::showTop()
{
    std::optional<NowPlaying> top;
    // Sessions without values are skipped: with A updated and a newer B not yet, A is shown; B
    // takes over at its first update and A returns when B closes.
    for (auto it = _sessions.rbegin(); it != _sessions.rend() && !top; ++it)
        top = (*it)->_playing;
    if (top == _shown)
        return;
    _shown = top;
    if (_shown)
        show(*_shown);
    else
        withdraw();
}

std::shared_ptr<MediaControls> systemMediaControls()
{
#ifdef ZAFI_HAS_DBUS
    return MprisMediaControls::instance();
#else
    return std::make_shared<NoMediaControls>();
#endif
}

} // namespace zafi
