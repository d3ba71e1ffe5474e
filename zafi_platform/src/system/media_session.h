#pragma once
// One screen's entry in the system's media controls (see media_controls.h). It keeps its
// controls alive; destroying it takes the entry away.
#include "zafi_platform/src/system/media_controls.h"

namespace zafi {

class MediaSession {
public:
    MediaSession(std::shared_ptr<MediaControls> controls, MediaControls::CommandHandler onCommand);
    ~MediaSession();
    MediaSession(const MediaSession&) = delete;
    MediaSession& operator=(const MediaSession&) = delete;

    // What to show for this screen; the first call makes it shown.
    void update(const NowPlaying& playing);
    [[nodiscard]] const std::optional<NowPlaying>& playing() const { return _playing; }

private:
    friend class MediaControls;
    std::shared_ptr<MediaControls> _controls;
    MediaControls::CommandHandler _onCommand;
    std::optional<NowPlaying> _playing;
};

} // namespace zafi
