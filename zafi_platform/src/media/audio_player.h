#pragma once
// The audio seams of the timed exercises: a player of a playlist of spoken items, and the
// platform's audio session.
//
// The player plays its items one after the other from the current one and then stays idle at
// the end; items may be appended at any time, and seekToItem() picks the item to play next
// (the item just appended, for a cue). An item is a recording, a text spoken in its place when
// the recording is missing or cannot be played, or both. An item that can be neither played nor
// spoken is skipped (itemFailed) and never stops anything else. All operations are immediate;
// sources open in the background.
//
//   std::shared_ptr<AudioPlaylistPlayer> p = factory.create();
//   p->setPlaylist({AudioItem{nameUrl, name}, AudioItem{tipsUrl, tips}}, true);   // preloaded
//   p->play();
//   p->append(QUrl("qrc:/Zafi/assets/audio/audio-half-way.mp3"));
//   p->seekToItem(p->count() - 1);
//   p->play();
//   p->release();                               // or drop the last reference
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <utility>

namespace zafi {

// One item of a playlist.
struct AudioItem {
    // The recording; empty: none.
    QUrl recording;
    // Said by the speech engine when the recording is empty or cannot be played; empty: none.
    QString speech;

    AudioItem() = default;
    // Not explicit: a bare URL is an item with nothing to say.
    AudioItem(QUrl recording, QString speech = {}) : recording(std::move(recording)), speech(std::move(speech)) { }
    friend bool operator==(const AudioItem&, const AudioItem&) = default;
};

class AudioPlaylistPlayer : public QObject {
    Q_OBJECT
public:
    explicit AudioPlaylistPlayer(QObject* parent = nullptr) : QObject(parent) { }
    ~AudioPlaylistPlayer() override;

    // Replaces the items; the first becomes current. With `preload` it is opened at once,
    // otherwise when playback reaches it.
    virtual void setPlaylist(const QList<AudioItem>& items, bool preload) = 0;
    virtual void append(const AudioItem& item) = 0;
    // Recordings that will be appended later (a cue): made ready ahead, off this thread, so
    // that playing one when it is due costs this thread as little as possible. Recordings of
    // the playlist are prepared when they are set or appended.
    virtual void prepare(const QList<QUrl>& recordings) { Q_UNUSED(recordings); }
    // No items; playback stops.
    virtual void clear() = 0;
    // Makes `index` current, at its start; playing goes on from there. An index outside the
    // list is ignored.
    virtual void seekToItem(int index) = 0;
    // Requests playback from the current item and position; idle when nothing is left.
    virtual void play() = 0;
    // Stops playback, keeping the current item and position.
    virtual void stop() = 0;
    // Frees the decoder; later calls change nothing. The destructor releases too.
    virtual void release() = 0;

    [[nodiscard]] virtual QList<AudioItem> items() const = 0;
    [[nodiscard]] int count() const { return int(items().size()); }
    [[nodiscard]] virtual int currentIndex() const = 0;
    // Playback is requested (it may be idle at the end of the list).
    [[nodiscard]] virtual bool isPlaying() const = 0;
    // Past the last item.
    [[nodiscard]] virtual bool atEnd() const = 0;
    [[nodiscard]] virtual bool isReleased() const = 0;

signals:
    void changed();
    // The item at `index` could be neither played nor spoken; playback went on with the next one.
    void itemFailed(int index, const QString& error);
};

class AudioPlayerFactory {
public:
    virtual ~AudioPlayerFactory();
    [[nodiscard]] virtual std::shared_ptr<AudioPlaylistPlayer> create() = 0;
};

// The shared audio settings of the platform (category, mode, focus, ducking).
class AudioSession {
public:
    virtual ~AudioSession();
    // Spoken audio played over other sound: playback category, spoken-audio mode, speech
    // content, media usage, full focus, pause when ducked. Throws when the platform refuses.
    [[nodiscard]] virtual QCoro::Task<void> configureForSpokenAudio() = 0;
};

// Desktop systems have no audio session: sound of every player mixes.
class DesktopAudioSession : public AudioSession {
public:
    QCoro::Task<void> configureForSpokenAudio() override;
};

} // namespace zafi
