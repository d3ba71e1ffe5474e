/*
 * Plays a list of recordings one after the other and says an item's text when its recording cannot
 * be used. load() takes the due item through the resolver and engineFor() to an engine; its end or
 * failure reaches advance(), which moves to the next item from the event loop. _opened and _spoken
 * tell which of the two ways the loaded item is going, and both are false while it is still being
 * resolved. Each unload, and so each load, raises _generation, by which work begun for an earlier
 * item finds that it is out of date.
 */
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"

#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/media_plugin.h"
#include "zafi_components/src/components_logging.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QCoroFuture>
#include <QPointer>
#include <QPromise>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>

#include <stdexcept>
#include <utility>

namespace zafi {

namespace {

// Resources the player cannot open by their qrc: URL are copied here once per process.
QString extractedResource(const QUrl& url)
{
    static QTemporaryDir folder;
    const QString resource = QLatin1Char(':') + url.path();
    // The hash of the whole path gives a flat name that keeps equal file names apart:
    // ":/a/ding.mp3" and ":/b/ding.mp3" become two files, both still ending in ".mp3".
    const QString name = QString::fromLatin1(QCryptographicHash::hash(resource.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                         QLatin1Char('.') + QFileInfo(resource).suffix();
    const QString path = folder.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    // An empty path stands for failure; resolveThroughCache() turns it into an exception.
    if (!folder.isValid() || !QFile::copy(resource, path))
        return {};
    return path;
}

// The first extraction makes the folder and every one copies a file: work kept off the UI
// thread, on a pool of the player's own (one thread, ended when idle).
QFuture<QString> extractOffThread(const QUrl& url)
{
    static QThreadPool* const pool = [] {
        auto* p = new QThreadPool; // for the whole process: extractions may be under way at exit
        p->setObjectName(QStringLiteral("zafi audio resources"));
        // With one thread, the check for an existing file and the copy never overlap for two
        // requests, so a second request for the same resource finds the finished copy.
        p->setMaxThreadCount(1);
        p->setExpiryTimeout(5000);
        return p;
    }();
    // QPromise can only be moved, while a std::function needs a callable that can be copied, so
    // the job shares the promise.
    auto promise = std::make_shared<QPromise<QString>>();
    QFuture<QString> future = promise->future();
    promise->start();
    pool->start([promise, url] {
        promise->addResult(extractedResource(url));
        promise->finish();
    });
    return future;
}

// The parameters are taken by value: they live in the coroutine's frame, so the cache and the URL
// outlast the caller while a copy or a download is awaited.
QCoro::Task<QUrl> resolveThroughCache(std::shared_ptr<MediaCache> cache, QUrl url)
{
    const QString scheme = url.scheme();
    if (url.isLocalFile())
        co_return url;
    if (scheme == QLatin1String("qrc")) {
        QFuture<QString> extracting = extractOffThread(url);
        const QString path = co_await extracting;
        if (path.isEmpty()) {
            const std::string message = "no such resource: " + url.toString().toStdString();
            throw std::runtime_error(message);
        }
        co_return QUrl::fromLocalFile(path);
    }
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        QCoro::Task<MediaCacheEntry> fetch = cache->fetch(url.toString());
        MediaCacheEntry entry = co_await std::move(fetch);
        co_return QUrl::fromLocalFile(entry.filePath);
    }
    const std::string message = "not a playable audio source: \"" + url.toString().toStdString() + "\"";
    throw std::runtime_error(message);
}

} // namespace

AudioSourceResolver mediaCacheAudioResolver(std::shared_ptr<MediaCache> cache)
{
    return [cache = std::move(cache)](QUrl url) { return resolveThroughCache(cache, std::move(url)); };
}

namespace {
// Long enough for any engine to say `text` at a slow pace.
std::chrono::milliseconds speechTimeout(const QString& text)
{
    // In milliseconds: a text of 50 characters gets 10000 + 200 * 50 = 20000, or 20 seconds, and a
    // very short one little more than 10.
    return std::chrono::milliseconds(10000 + 200 * text.size());
}
} // namespace

QtAudioPlaylistPlayer::QtAudioPlaylistPlayer(AudioSourceResolver resolver, std::shared_ptr<SpeechEngineFactory> speech,
                                             QObject* parent)
    : AudioPlaylistPlayer(parent), _resolver(std::move(resolver)), _speechFactory(std::move(speech))
{
    _speechDeadline.setSingleShot(true);
    connect(&_speechDeadline, &QTimer::timeout, this, [this] {
        if (!_spoken)
            return;
        // Silenced before the failure is reported, since the next item follows as soon as the
        // event loop runs.
        stopSpeech();
        failCurrent(QStringLiteral("the speech engine did not finish in time"));
    });
    _backend = mediaBackend();
    // hasAudioOutput() asks the first engine, so one has to exist before any file is opened.
    if (_backend)
        makeEngine(); // the first, holding no file yet
}

QtAudioPlaylistPlayer::Opened* QtAudioPlaylistPlayer::makeEngine()
{
    // Held by pointer, so the address the callbacks below capture stays the same when _engines
    // grows and moves its elements.
    auto made = std::make_unique<Opened>();
    Opened* opened = made.get();
    MediaEngine::Events events;
    events.statusChanged = [this, opened](MediaEngine::Status status) {
        // Kept even when this engine is not the current one: a file that fails while opened ahead
        // is reported by resolveAndOpen() once its item is due.
        if (status == MediaEngine::Status::Invalid)
            opened->error = opened->engine->errorString();
        if (opened == _current)
            onStatus(status);
    };
    events.errorOccurred = [this, opened](const QString& message) {
        opened->error = message;
        if (opened == _current && _opened)
            speakInstead(message);
    };
    opened->engine = _backend->createEngine(std::move(events), false, this);
    _engines.push_back(std::move(made));
    return opened;
}

QtAudioPlaylistPlayer::Opened* QtAudioPlaylistPlayer::engineFor(const QUrl& file, bool evict)
{
    Opened* chosen = nullptr;
    for (const std::unique_ptr<Opened>& opened : _engines)
        if (opened->file == file)
            chosen = opened.get();
    if (!chosen) {
        for (const std::unique_ptr<Opened>& opened : _engines)
            if (!chosen && opened->file.isEmpty())
                chosen = opened.get();
        if (!chosen && _backend && int(_engines.size()) < kEnginesKept)
            chosen = makeEngine();
        // The smallest lastUsed loses its file: with 5, 3, 9 and 7 the second engine is taken,
        // unless it is the current one.
        if (!chosen && evict)
            for (const std::unique_ptr<Opened>& opened : _engines)
                if (opened.get() != _current && (!chosen || opened->lastUsed < chosen->lastUsed))
                    chosen = opened.get();
        if (!chosen)
            return nullptr;
        chosen->file = file;
        // Cleared before setSource(), which opens the file inside the call and may already report
        // a new error there.
        chosen->error.clear();
        ++_filesOpened;
        chosen->engine->setSource(file);
    }
    // A count, not a time: a higher number means a later use, and opening ahead counts as one.
    chosen->lastUsed = ++_uses;
    return chosen;
}

QtAudioPlaylistPlayer::~QtAudioPlaylistPlayer()
{
    // release() emits changed(), which nobody should receive from an object being destroyed.
    blockSignals(true);
    release();
}

void QtAudioPlaylistPlayer::setPlaylist(const QList<AudioItem>& items, bool preload)
{
    if (_released)
        return;
    unload();
    _items = items;
    _index = 0;
    // _wantsPlay outlives the old list, so a player that was playing goes straight on with the new
    // one. The first item is loaded before the rest are prepared, so its request reaches the
    // resolver first.
    if (!_items.isEmpty() && (preload || _wantsPlay))
        load(0);
    QList<QUrl> recordings;
    for (const AudioItem& item : items)
        recordings << item.recording;
    prepare(recordings);
    emit changed();
}

void QtAudioPlaylistPlayer::append(const AudioItem& item)
{
    if (_released)
        return;
    // Added at the end, so the indexes in use stay valid and the loaded item goes on undisturbed.
    _items.append(item);
    prepare({item.recording});
    emit changed();
}

void QtAudioPlaylistPlayer::prepare(const QList<QUrl>& items)
{
    if (_released)
        return;
    for (const QUrl& item : items) {
        if (!item.isEmpty() && !_resolved.contains(item) && !_resolving.contains(item)) {
            // Marked before the coroutine starts: for a local file it can run to its end inside
            // the call and take the mark away again. Marked afterwards, the URL would count as
            // being resolved for good.
            _resolving.insert(item);
            (void)resolveAhead(item);
        }
    }
}

QCoro::Task<void> QtAudioPlaylistPlayer::resolveAhead(QUrl url)
{
    // The player may be deleted during the wait, so self is checked before any member is touched
    // again.
    QPointer<QtAudioPlaylistPlayer> self(this);
    QUrl local;
    try {
        QCoro::Task<QUrl> resolving = _resolver(url);
        QUrl resolved = co_await std::move(resolving);
        local = resolved;
    } catch (const std::exception& e) {
        // Tried again when the item is due, and reported then.
        qCDebug(lcComponents) << "audio playlist: item" << url << "not resolved ahead:" << e.what();
    }
    if (!self || _released)
        co_return;
    // Also removed after a failure, so that a later prepare() may try the URL again.
    _resolving.remove(url);
    if (local.isEmpty())
        co_return;
    _resolved.insert(url, local);
    (void)engineFor(local, false); // opened now, while no cue is due; never in place of another
}

void QtAudioPlaylistPlayer::clear()
{
    if (_released)
        return;
    unload();
    _items.clear();
    _index = 0;
    emit changed();
}

void QtAudioPlaylistPlayer::seekToItem(int index)
{
    if (_released)
        return;
    if (index < 0 || index >= _items.size()) {
        qCDebug(lcComponents) << "audio playlist: no item" << index << "of" << _items.size() << "to seek to";
        return;
    }
    // Set before load(), which can reach speakInstead() in the same call; the text is said only if
    // _index already names the item.
    _index = index;
    if (_loadedIndex == index && _opened) {
        _current->engine->setPosition(0);
        if (_wantsPlay)
            playEngine();
    } else if (_loadedIndex == index && _spoken) {
        stopSpeech();
        if (_wantsPlay)
            startSpeech(); // from the start of the text
    } else {
        // Also taken when this very item is still being resolved: it starts over, and the earlier
        // attempt is dropped by its generation.
        load(index);
    }
    emit changed();
}

void QtAudioPlaylistPlayer::play()
{
    if (_released)
        return;
    // Remembered even when nothing can start yet: resolveAndOpen() reads it when the item is
    // ready, so an item still being resolved needs no further call here.
    _wantsPlay = true;
    if (!atEnd()) {
        if (_loadedIndex != _index)
            load(_index);
        else if (_opened)
            playEngine();
        else if (_spoken && !speaking())
            startSpeech(); // from the start of the text: a stopped text is said again
    }
    emit changed();
}

void QtAudioPlaylistPlayer::stop()
{
    if (_released)
        return;
    // The item stays loaded: play() resumes a recording where it was paused, but says a text from
    // its start.
    _wantsPlay = false;
    if (_current)
        _current->engine->pause();
    stopSpeech();
    emit changed();
}

void QtAudioPlaylistPlayer::release()
{
    if (_released)
        return;
    // Set before anything is let go, so a second release() or any other request that arrives from
    // here on returns at once.
    _released = true;
    _wantsPlay = false;
    _spoken = false;
    ++_generation;
    _speechDeadline.stop();
    // Points into _engines, so it is cleared before the entries go.
    _current = nullptr;
    for (const std::unique_ptr<Opened>& opened : std::exchange(_engines, {}))
        opened->engine->dispose(); // this may run inside one of the engine's own events
    if (SpeechEngine* speech = std::exchange(_speech, nullptr))
        speech->dispose();
    emit changed();
}

void QtAudioPlaylistPlayer::load(int index)
{
    unload();
    // Set after unload(), which resets it to -1; speakInstead() and failCurrent() find the item by
    // it.
    _loadedIndex = index;
    const AudioItem& item = _items.at(index);
    if (item.recording.isEmpty())
        speakInstead(QStringLiteral("no recording"));
    else
        (void)resolveAndOpen(index, item.recording, _generation);
}

QCoro::Task<void> QtAudioPlaylistPlayer::resolveAndOpen(int index, QUrl url, quint64 generation)
{
    QPointer<QtAudioPlaylistPlayer> self(this);
    QUrl local = _resolved.value(url);
    QString error;
    // A path resolved ahead counts only while its file still exists; otherwise the URL goes
    // through the resolver again.
    if (local.isEmpty() || !QFileInfo::exists(local.toLocalFile())) {
        try {
            QCoro::Task<QUrl> resolving = _resolver(url);
            QUrl resolved = co_await std::move(resolving);
            local = resolved;
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
    }
    if (!self || _released || generation != _generation)
        co_return; // another item (or none) is wanted by now
    if (local.isEmpty() || !_backend) {
        speakInstead(!_backend ? mediaBackendError() : error.isEmpty() ? QStringLiteral("no source") : error);
        co_return;
    }
    _current = engineFor(local, true); // opened ahead, as a rule
    if (!_current) {
        speakInstead(QStringLiteral("no engine to play it"));
        co_return;
    }
    _opened = true;
    qCDebug(lcComponents) << "audio playlist: item" << index << "handed to the player";
    // The engine's callbacks pass errors on only for the current, opened item, so one from opening
    // ahead, or from setSource() just now, is picked up here.
    if (!_current->error.isEmpty()) {
        speakInstead(_current->error);
        co_return;
    }
    if (_wantsPlay && _index == index)
        playEngine();
}

// Without an output nothing would be heard, and the backend would keep the item playing
// without end, its position polled ten times a second: it is opened but not started.
void QtAudioPlaylistPlayer::playEngine()
{
    if (_current->engine->hasAudioOutput())
        _current->engine->play();
    else
        qCDebug(lcComponents) << "audio playlist: no audio output, item" << _loadedIndex << "stays silent";
}

void QtAudioPlaylistPlayer::onStatus(MediaEngine::Status status)
{
    // Once an item has been reported as failed, _opened is false and further statuses for it are
    // ignored.
    if (!_opened)
        return;
    if (status == MediaEngine::Status::EndOfMedia) {
        ++_finished;
        advance();
    } else if (status == MediaEngine::Status::Invalid) {
        speakInstead(_current->error);
    }
}

void QtAudioPlaylistPlayer::speakInstead(const QString& why)
{
    _opened = false; // one report per item, however many ways the backend says it
    const int index = _loadedIndex;
    if (index < 0 || index >= _items.size() || _items.at(index).speech.isEmpty()) {
        failCurrent(why);
        return;
    }
    qCDebug(lcComponents) << "audio playlist: item" << index << "is said, its recording is not played:" << why;
    // Set even while stopped, so that a later play() knows to say the text instead of loading the
    // item again.
    _spoken = true;
    if (_wantsPlay && _index == index)
        startSpeech();
}

void QtAudioPlaylistPlayer::startSpeech()
{
    SpeechEngine* speech = speechEngine();
    if (!speech) {
        failCurrent(QStringLiteral("no speech engine"));
        return;
    }
    const QString& text = _items.at(_loadedIndex).speech;
    // Started before say(), so that an end or failure reported inside that call finds the timer
    // running and stops it.
    _speechDeadline.start(speechTimeout(text));
    speech->say(text);
}

void QtAudioPlaylistPlayer::stopSpeech()
{
    _speechDeadline.stop();
    if (_speech)
        _speech->stop();
}

SpeechEngine* QtAudioPlaylistPlayer::speechEngine()
{
    if (_speech || _speechRefused || _released)
        return _speech;
    if (_speechFactory) {
        SpeechEngine::Events events;
        events.finished = [this] {
            // A report that comes when no item is being said, such as after unload(), must not
            // move the list on.
            if (!_spoken)
                return;
            _spoken = false; // said: a play request before the next item starts says nothing again
            _speechDeadline.stop();
            ++_finished;
            advance();
        };
        events.failed = [this](const QString& error) {
            if (!_spoken)
                return;
            _speechDeadline.stop();
            failCurrent(error);
        };
        _speech = _speechFactory->create(std::move(events), this);
    }
    // The factory is asked once: after a refusal, later items fail without another attempt.
    _speechRefused = !_speech;
    return _speech;
}

// A failed item is skipped, not retried. If item 1 fails while the player is stopped, _index
// becomes 2 and nothing is loaded until play() or a seek; while playing, item 2 is loaded at once.
void QtAudioPlaylistPlayer::failCurrent(const QString& error)
{
    const int index = _loadedIndex;
    _opened = false; // one report per item, however many ways the backend says it
    _spoken = false;
    qCDebug(lcComponents) << "audio playlist: item" << index << "not played:" << error;
    emit itemFailed(index, error);
    advance();
}

// Moves on to the next item, from the event loop: a new source set from within the player's
// own notification is not taken up by this backend.
void QtAudioPlaylistPlayer::advance()
{
    // A seek, a new list or a release before the timer fires raises _generation, and this step is
    // then dropped instead of skipping an item of the new state.
    const quint64 generation = _generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (_released || generation != _generation)
            return;
        // Worked out before unload() sets _loadedIndex to -1, which would send the list back to
        // item 0.
        _index = _loadedIndex + 1;
        unload();
        if (!atEnd() && _wantsPlay)
            load(_index);
        emit changed();
    });
}

void QtAudioPlaylistPlayer::unload()
{
    ++_generation;
    _loadedIndex = -1;
    // Each flag is cleared before its engine is stopped, so whatever the engine reports while
    // stopping is no longer taken for the item's end or failure.
    if (std::exchange(_spoken, false))
        stopSpeech();
    // The engine keeps its file, back at its start, for the next time it is due.
    Opened* current = std::exchange(_current, nullptr);
    if (std::exchange(_opened, false) && current)
        current->engine->stop();
}

std::shared_ptr<AudioPlaylistPlayer> QtAudioPlayerFactory::create()
{
    // The last reference may be dropped inside one of the player's own signals, so the deleter
    // silences it now and leaves the deletion to the event loop.
    return std::shared_ptr<AudioPlaylistPlayer>(new QtAudioPlaylistPlayer(_resolver, _speech), [](AudioPlaylistPlayer* player) {
        player->release();
        player->deleteLater();
    });
}

} // namespace zafi
