/*
 * Completes the audio interfaces; the desktop session's configuration has nothing to set and
 * finishes without suspending.
 */
#include "zafi_platform/src/media/audio_player.h"

namespace zafi {

AudioPlaylistPlayer::~AudioPlaylistPlayer() = default;
AudioPlayerFactory::~AudioPlayerFactory() = default;
AudioSession::~AudioSession() = default;

QCoro::Task<void> DesktopAudioSession::configureForSpokenAudio()
{
    co_return;
}

} // namespace zafi
