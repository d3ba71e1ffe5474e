#pragma once
// An audio playlist player that plays nothing: it keeps the list and records every operation,
// in order, with short names for the items ("+name", "seek2", "play", ...; an item without a
// recording by its text in quotes).
#include "zafi_platform/src/media/audio_player.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace zafi::test {

class FakeAudioPlayer : public AudioPlaylistPlayer {
    Q_OBJECT
public:
    // Names items in the log ("name" for the exercise-name URL, ...); others by their URL.
    QHash<QUrl, QString> names;
    // Called for each entry; the log itself is `calls`.
    std::function<QString(const QString&)> stamp = [](const QString& s) { return s; };
    QStringList calls;

    void setPlaylist(const QList<AudioItem>& items, bool preload) override
    {
        QStringList shown;
        for (const AudioItem& u : items)
            shown << nameOf(u);
        _items = items;
        _index = 0;
        record(QStringLiteral("set[%1]%2").arg(shown.join(','), preload ? "p" : ""));
    }
    void append(const AudioItem& item) override
    {
        _items.append(item);
        record(QLatin1Char('+') + nameOf(item));
    }
    void clear() override
    {
        _items.clear();
        _index = 0;
        record(QStringLiteral("clear"));
    }
    void seekToItem(int index) override
    {
        if (index >= 0 && index < _items.size())
            _index = index;
        record(QStringLiteral("seek%1").arg(index));
    }
    void play() override
    {
        _playing = true;
        record(QStringLiteral("play"));
    }
    void stop() override
    {
        _playing = false;
        record(QStringLiteral("stop"));
    }
    void release() override
    {
        if (_released)
            return;
        _released = true;
        _playing = false;
        record(QStringLiteral("release"));
    }
    QList<AudioItem> items() const override { return _items; }
    int currentIndex() const override { return _index; }
    bool isPlaying() const override { return _playing; }
    bool atEnd() const override { return _index >= _items.size(); }
    bool isReleased() const override { return _released; }

    QString nameOf(const AudioItem& item) const
    {
        if (item.recording.isEmpty())
            return QLatin1Char('"') + item.speech + QLatin1Char('"');
        return names.value(item.recording, item.recording.toString());
    }
    QStringList itemNames() const
    {
        QStringList out;
        for (const AudioItem& u : _items)
            out << nameOf(u);
        return out;
    }

private:
    void record(const QString& call)
    {
        if (!_released || call == QLatin1String("release"))
            calls << stamp(call);
        emit changed();
    }
    QList<AudioItem> _items;
    int _index = 0;
    bool _playing = false;
    bool _released = false;
};

// Hands out one player after another, keeping each for the test to inspect.
class FakeAudioPlayerFactory : public AudioPlayerFactory {
public:
    std::function<void(FakeAudioPlayer&)> prepare;
    QList<std::shared_ptr<FakeAudioPlayer>> made;
    std::shared_ptr<AudioPlaylistPlayer> create() override
    {
        auto player = std::make_shared<FakeAudioPlayer>();
        if (prepare)
            prepare(*player);
        made << player;
        return player;
    }
};

} // namespace zafi::test
