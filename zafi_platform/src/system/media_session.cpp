/*
 * Passes an entry's new values to its controls and takes the entry out when destroyed.
 */
#include "zafi_platform/src/system/media_session.h"

namespace zafi {

MediaSession::MediaSession(std::shared_ptr<MediaControls> controls, MediaControls::CommandHandler onCommand)
    : _controls(std::move(controls)), _onCommand(std::move(onCommand))
{ }

MediaSession::~MediaSession()
{
    _controls->sessionClosed(this);
}

void MediaSession::update(const NowPlaying& playing)
{
    // Equal values stop here, so callers may update as often as they like.
    if (_playing == playing)
        return;
    _playing = playing;
    _controls->sessionUpdated(this);
}

} // namespace zafi
