#pragma once
// The desktop audio playlist player: one MediaEngine of the media plugin (QMediaPlayer, ffmpeg
// backend) that is handed the items one after the other (Qt 6.4 has no playlist of its own). The
// plugin is loaded by the first player made; without it, every item fails (itemFailed).
//
// Sources: the backend opens a source inside setSource(), on the UI thread, and waits for a
// network server as long as it takes, so items are first made local by a resolver (network
// URLs through the media cache, resources copied out to a file off the UI thread) and only then
// handed over. Items are resolved ahead: as they are set, appended or prepared (cues).
//
// Opening: even a local file takes a while to open, long enough to hold up a frame of the video
// beside it. So each resolved file is opened ahead in an engine of its own, and when its item is
// due that engine only starts: a cue's second opens nothing. A few engines are kept (their files
// stay open for an item heard again); a file past them opens when due, in the engine unused
// longest.
//
// Sound: an audio output is attached only when the system has an output device as the player
// is made (see MediaEngine::hasAudioOutput). Without one, items are still opened and fail or succeed as they would, but
// are not started: nothing is heard and playback does not advance through them.
//
// Speech: an item whose recording is empty, cannot be made local or fails to play has its text
// said instead, by a speech engine the player makes from its factory the first time it needs one.
// The text is said only while its item is the one playing (a stop, a seek or a new list silences
// it at once), so it never sounds over another item; the next item starts when it is said.
// Without an engine the item fails as a recording would (logged at debug level). Speech that
// does not end within a time-out for its length is cut and the item fails.
#include "zafi_platform/src/media/audio_player.h"
#include "zafi_platform/src/media/media_engine.h"
#include "zafi_platform/src/media/speech_engine.h"

#include <QCoroTask>
#include <QHash>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace zafi {

class MediaCache;

// Turns an item's URL into one the player opens without waiting on a network: a file: URL.
// Throws when it cannot.
using AudioSourceResolver = std::function<QCoro::Task<QUrl>(QUrl)>;

// Local files as they are, qrc: resources copied once into a folder of the process, network
// URLs through `cache` (fetch: the cached copy, else a download).
[[nodiscard]] AudioSourceResolver mediaCacheAudioResolver(std::shared_ptr<MediaCache> cache);

class QtAudioPlaylistPlayer : public AudioPlaylistPlayer {
    Q_OBJECT
public:
    // `speech` null: items are never spoken.
    explicit QtAudioPlaylistPlayer(AudioSourceResolver resolver, std::shared_ptr<SpeechEngineFactory> speech = {},
                                   QObject* parent = nullptr);
    ~QtAudioPlaylistPlayer() override;

    void setPlaylist(const QList<AudioItem>& items, bool preload) override;
    void append(const AudioItem& item) override;
    void prepare(const QList<QUrl>& items) override;
    void clear() override;
    void seekToItem(int index) override;
    void play() override;
    void stop() override;
    void release() override;

    QList<AudioItem> items() const override { return _items; }
    int currentIndex() const override { return _index; }
    bool isPlaying() const override { return _wantsPlay; }
    bool atEnd() const override { return _index >= _items.size(); }
    bool isReleased() const override { return _released; }

    [[nodiscard]] bool hasAudioOutput() const { return !_engines.empty() && _engines.front()->engine->hasAudioOutput(); }
    // The item whose source the player holds (or opens), -1 for none.
    [[nodiscard]] int loadedIndex() const { return _loadedIndex; }
    // Items that played (or were said) to their end so far.
    [[nodiscard]] int itemsFinished() const { return _finished; }
    // Files handed to the backend to open so far (it opens each inside the call, on this thread).
    [[nodiscard]] int filesOpened() const { return _filesOpened; }
    // A recording is sounding now.
    [[nodiscard]] bool recordingPlaying() const { return _opened && _current && _current->engine->isPlaying(); }
    // A text is being said now.
    [[nodiscard]] bool speaking() const { return _speech && _speech->isSpeaking(); }

    // Engines the player keeps, each holding one file.
    static constexpr int kEnginesKept = 4;

private:
    // An engine of the backend and the file it holds (opened ahead, or playing).
    struct Opened {
        MediaEngine* engine = nullptr;
        QUrl file; // empty: none yet
        QString error; // the backend could not play the file
        quint64 lastUsed = 0;
    };
    Opened* makeEngine();
    // The engine that holds `file`, or one that opens it now (a free one, a new one, or, when
    // `evict`, the one unused longest other than the one playing); null when there is none.
    Opened* engineFor(const QUrl& file, bool evict);
    void load(int index);
    QCoro::Task<void> resolveAndOpen(int index, QUrl url, quint64 generation);
    QCoro::Task<void> resolveAhead(QUrl url);
    void playEngine();
    void onStatus(MediaEngine::Status status);
    void failCurrent(const QString& error);
    // The loaded item's recording is missing or failed: its text is said in its place, if any.
    void speakInstead(const QString& why);
    void startSpeech();
    void stopSpeech();
    [[nodiscard]] SpeechEngine* speechEngine();
    void advance();
    void unload();

    AudioSourceResolver _resolver;
    std::shared_ptr<SpeechEngineFactory> _speechFactory;
    MediaBackend* _backend = nullptr; // null without the media plugin
    std::vector<std::unique_ptr<Opened>> _engines; // none once released
    Opened* _current = nullptr; // the loaded item's engine
    quint64 _uses = 0;
    SpeechEngine* _speech = nullptr; // made on first need; null once released
    bool _speechRefused = false; // the factory had no engine
    QTimer _speechDeadline;
    QList<AudioItem> _items;
    QHash<QUrl, QUrl> _resolved; // recording -> the local file it opens as, resolved ahead
    QSet<QUrl> _resolving;
    int _index = 0;
    int _loadedIndex = -1;
    bool _opened = false; // the loaded item's source is with the player
    bool _spoken = false; // the loaded item is said, not played
    quint64 _generation = 0; // bumped whenever the loaded item changes
    bool _wantsPlay = false;
    bool _released = false;
    int _finished = 0;
    int _filesOpened = 0;
};

class QtAudioPlayerFactory : public AudioPlayerFactory {
public:
    QtAudioPlayerFactory(AudioSourceResolver resolver, std::shared_ptr<SpeechEngineFactory> speech)
        : _resolver(std::move(resolver)), _speech(std::move(speech))
    { }
    std::shared_ptr<AudioPlaylistPlayer> create() override;

private:
    AudioSourceResolver _resolver;
    std::shared_ptr<SpeechEngineFactory> _speech;
};

} // namespace zafi
