/*
 * Plays a list of URLs one after another on a single engine, each first resolved to a local file
 * by a coroutine. A load runs through resolveAndOpen() to the engine, whose end and error events
 * lead to advance() and the next load. _index is the item wanted, _loadedIndex the one being
 * resolved or opened (-1 for none), and _opened says that the engine holds its source. Unloading
 * and releasing raise _generation, so a suspended resolution or queued advance that belongs to an
 * earlier item sees a different number and gives up.
 */
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"

#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/media_plugin.h"
#include "zafi_components/src/components_logging.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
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
    // Hashing the whole resource path keeps files of the same name apart: :/a/ding.mp3 and
    // :/b/ding.mp3 get different copies, both still ending in .mp3.
    const QString name = QString::fromLatin1(QCryptographicHash::hash(resource.toUtf8(), QCryptographicHash::Sha256).toHex()) +
                         QLatin1Char('.') + QFileInfo(resource).suffix();
    const QString path = folder.filePath(name);
    if (QFileInfo::exists(path))
        return path;
    if (!folder.isValid() || !QFile::copy(resource, path))
        return {};
    return path;
}

// The parameters are taken by value because the coroutine can outlive its caller; its frame keeps
// the cache alive during a download.
QCoro::Task<QUrl> resolveThroughCache(std::shared_ptr<MediaCache> cache, QUrl url)
{
    const QString scheme = url.scheme();
    if (url.isLocalFile())
        co_return url;
    if (scheme == QLatin1String("qrc")) {
        const QString path = extractedResource(url);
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

QtAudioPlaylistPlayer::QtAudioPlaylistPlayer(AudioSourceResolver resolver, QObject* parent)
    : AudioPlaylistPlayer(parent), _resolver(std::move(resolver))
{
    if (MediaBackend* backend = mediaBackend()) {
        MediaEngine::Events events;
        events.statusChanged = [this](MediaEngine::Status status) { onStatus(status); };
        events.errorOccurred = [this](const QString& message) {
            // failCurrent() clears _opened, so further errors about the same item are ignored.
            if (_opened)
                failCurrent(message);
        };
        _engine = backend->createEngine(std::move(events), false, this);
    }
}

QtAudioPlaylistPlayer::~QtAudioPlaylistPlayer()
{
    // Keeps release() from emitting changed() out of an object that is being destroyed.
    blockSignals(true);
    release();
}

void QtAudioPlaylistPlayer::setPlaylist(const QList<QUrl>& items, bool preload)
{
    if (_released)
        return;
    unload();
    _items = items;
    _index = 0;
    if (!_items.isEmpty() && (preload || _wantsPlay))
        load(0);
    emit changed();
}

void QtAudioPlaylistPlayer::append(const QUrl& item)
{
    if (_released)
        return;
    _items.append(item);
    emit changed();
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
    _index = index;
    // An item already open is only rewound. Any other state, including the same item still being
    // resolved, starts a new load, even while playback is stopped.
    if (_loadedIndex == index && _opened) {
        _engine->setPosition(0);
        if (_wantsPlay)
            _engine->play();
    } else {
        load(index);
    }
    emit changed();
}

void QtAudioPlaylistPlayer::play()
{
    if (_released)
        return;
    _wantsPlay = true;
    if (!atEnd()) {
        // When the indexes match but the item is not open yet, nothing is started here:
        // resolveAndOpen() sees _wantsPlay once the file is ready.
        if (_loadedIndex != _index)
            load(_index);
        else if (_opened)
            _engine->play();
    }
    emit changed();
}

void QtAudioPlaylistPlayer::stop()
{
    if (_released)
        return;
    _wantsPlay = false;
    // Pausing keeps the source and position, so a later play() resumes the item.
    if (_engine)
        _engine->pause();
    emit changed();
}

void QtAudioPlaylistPlayer::release()
{
    if (_released)
        return;
    _released = true;
    _wantsPlay = false;
    ++_generation;
    if (MediaEngine* engine = std::exchange(_engine, nullptr))
        engine->dispose(); // this may run inside one of the engine's own events
    emit changed();
}

void QtAudioPlaylistPlayer::load(int index)
{
    // Must come first: it resets _loadedIndex and raises _generation, and the new resolution has
    // to carry the raised number.
    unload();
    _loadedIndex = index;
    (void)resolveAndOpen(index, _items.at(index), _generation);
}

QCoro::Task<void> QtAudioPlaylistPlayer::resolveAndOpen(int index, QUrl url, quint64 generation)
{
    // The player may be deleted while the resolver is suspended, so self is tested before any
    // member is touched.
    QPointer<QtAudioPlaylistPlayer> self(this);
    QUrl local;
    QString error;
    try {
        QCoro::Task<QUrl> resolving = _resolver(url);
        QUrl resolved = co_await std::move(resolving);
        local = resolved;
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    if (!self || _released || generation != _generation)
        co_return; // another item (or none) is wanted by now
    if (local.isEmpty() || !_engine) {
        failCurrent(!_engine ? mediaBackendError() : error.isEmpty() ? QStringLiteral("no source") : error);
        co_return;
    }
    _opened = true;
    _engine->setSource(local);
    if (_wantsPlay && _index == index)
        _engine->play();
}

void QtAudioPlaylistPlayer::onStatus(MediaEngine::Status status)
{
    if (!_opened)
        return;
    if (status == MediaEngine::Status::EndOfMedia) {
        ++_finished;
        advance();
    } else if (status == MediaEngine::Status::Invalid) {
        failCurrent(_engine->errorString());
    }
}

void QtAudioPlaylistPlayer::failCurrent(const QString& error)
{
    const int index = _loadedIndex;
    _opened = false; // one report per item, however many ways the backend says it
    qCDebug(lcComponents) << "audio playlist: item" << index << "not played:" << error;
    emit itemFailed(index, error);
    advance();
}

// Moves on to the next item, from the event loop: a new source set from within the player's
// own notification is not taken up by this backend.
void QtAudioPlaylistPlayer::advance()
{
    const quint64 generation = _generation;
    QTimer::singleShot(0, this, [this, generation] {
        if (_released || generation != _generation)
            return;
        // Read before unload(), which sets _loadedIndex to -1 and would send the list back to item
        // 0. After the last of three items _index becomes 3, one past the end.
        _index = _loadedIndex + 1;
        unload();
        // When playback is stopped only the index moves; the next play() finds nothing loaded and
        // loads the item then.
        if (!atEnd() && _wantsPlay)
            load(_index);
        emit changed();
    });
}

void QtAudioPlaylistPlayer::unload()
{
    ++_generation;
    _loadedIndex = -1;
    if (_opened) {
        // Cleared before the engine is touched, so that events raised by stopping it or emptying
        // its source are not taken for the end or failure of an item.
        _opened = false;
        _engine->stop();
        _engine->setSource(QUrl());
    }
}

std::shared_ptr<AudioPlaylistPlayer> QtAudioPlayerFactory::create()
{
    // Dropping the last reference releases the engine at once but leaves deletion to the event
    // loop, so it may happen inside one of the player's own signals.
    return std::shared_ptr<AudioPlaylistPlayer>(new QtAudioPlaylistPlayer(_resolver), [](AudioPlaylistPlayer* player) {
        player->release();
        player->deleteLater();
    });
}

} // namespace zafi
