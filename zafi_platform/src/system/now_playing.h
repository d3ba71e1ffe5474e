#pragma once
// What the system's media controls (lock screen, notification, headset buttons) show of the
// exercise that plays, and the commands they send back.
#include <QString>
#include <QUrl>

#include <chrono>

namespace zafi {

// The buttons of the system's media controls.
enum class MediaCommand { Play, Pause, PlayPause, Next, Previous };

struct NowPlaying {
    QString title;
    QString artist;
    QUrl art; // empty: no picture
    std::chrono::seconds length{0};
    std::chrono::seconds position{0}; // time played, in the count-down's whole seconds
    bool playing = false;
    // What the player's own buttons allow now (none while a dialog covers them).
    bool canPlayPause = false;
    bool canGoNext = false;
    bool canGoPrevious = false;

    bool operator==(const NowPlaying&) const = default;
};

} // namespace zafi
