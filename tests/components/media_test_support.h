#pragma once
// What the media tests share: the clip made by the build, served or read from disk, and ways
// to wait for a player.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

#include "zafi_platform/src/media/video_player.h"

namespace zafi::test {

// A 1 s H.264/AAC clip, 160x284 at 15 frames a second, with a tone.
inline QString clipPath()
{
    return qEnvironmentVariable("ZAFI_TEST_MEDIA") + QStringLiteral("/clip.mp4");
}

inline QByteArray clipBytes()
{
    QFile file(clipPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True when a shared object whose path contains `name` is mapped into this process.
inline bool libraryMapped(const QByteArray& name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// True once the player's position has moved past `ms`.
inline bool advancesPast(const VideoPlayer& player, qint64 ms, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return player.position().count() > ms; }, timeoutMs);
}

} // namespace zafi::test
