/*
 * Makes a session's media available offline: it measures the files, checks them against the
 * cache's cap and the free disk space, pins them under one owner and fetches them in turn.
 * measure() settles on Available, Downloaded or Failed, and start() acts only from Available,
 * NoRoom or Failed. Both leave the waiting to coroutines that share _files, indexed like _urls,
 * and the run number _run. Raising _run makes an older coroutine stop at its next check, and _life
 * tells a resumed one whether the object still exists.
 */
#include "zafi_components/src/features/workout/application/workout_offline_download.h"

#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/utils/text_helpers.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QStorageInfo>

namespace zafi {

namespace {
// Returns -1 when the disk cannot be queried; noRoomReason() then skips its disk check.
qint64 diskFreeBytes(const QString& folder)
{
    const QStorageInfo disk(folder);
    return disk.isValid() && disk.isReady() ? disk.bytesAvailable() : -1;
}
} // namespace

WorkoutOfflineDownload::WorkoutOfflineDownload(std::shared_ptr<MediaCache> cache, QString owner, QStringList urls,
                                               FreeSpace freeSpace, QObject* parent)
    : QObject(parent), _cache(std::move(cache)), _owner(std::move(owner)), _urls(std::move(urls)), _files(_urls.size()),
      _freeSpace(freeSpace ? std::move(freeSpace) : FreeSpace(diskFreeBytes))
{
    // A request that stalls for 15 s is aborted, so a silent server cannot hold up the measuring
    // loop for good.
    _network.setTransferTimeout(15000);
}

WorkoutOfflineDownload::~WorkoutOfflineDownload()
{
    // A size request still in flight would go with the network access manager unfinished, and
    // the measuring coroutine waiting for it would never end. Aborted, the reply finishes; its
    // end reaches the coroutine through a queued call, delivered here while the reply still
    // lives: the coroutine sees its owner gone and ends.
    _life.reset();
    for (QNetworkReply* reply : _network.findChildren<QNetworkReply*>()) {
        reply->abort();
        QCoreApplication::sendPostedEvents(reply, QEvent::MetaCall);
    }
}

// An unknown size is negative and counts as 0 here, so the sum is a lower bound until sizeKnown()
// is true.
qint64 WorkoutOfflineDownload::totalBytes() const
{
    qint64 sum = 0;
    for (const File& f : _files)
        sum += std::max<qint64>(0, f.size);
    return sum;
}

qint64 WorkoutOfflineDownload::cachedBytes() const
{
    qint64 sum = 0;
    for (const File& f : _files)
        if (f.cached)
            sum += std::max<qint64>(0, f.size);
    return sum;
}

bool WorkoutOfflineDownload::sizeKnown() const
{
    return std::all_of(_files.begin(), _files.end(), [](const File& f) { return f.size >= 0; });
}

QString WorkoutOfflineDownload::sizeText() const
{
    if (sizeKnown())
        return megabytesText(totalBytes());
    // One file of 20 MB beside an unmeasured one reads as "at least" 20 MB. A known size of 0 does
    // not count, since "at least" nothing would tell the user nothing.
    const bool anyKnown = std::any_of(_files.begin(), _files.end(), [](const File& f) { return f.size > 0; });
    return anyKnown ? tr("at least %1").arg(megabytesText(totalBytes())) : tr("size unknown");
}

int WorkoutOfflineDownload::filesCached() const
{
    return int(std::count_if(_files.begin(), _files.end(), [](const File& f) { return f.cached; }));
}

void WorkoutOfflineDownload::setState(State state)
{
    _state = state;
    emit changed();
}

void WorkoutOfflineDownload::measure()
{
    // A new run number would make runDownload() quit at its next check, so measuring has to wait
    // for a download to end.
    if (_state == Downloading)
        return;
    ++_run;
    setState(Measuring);
    (void)runMeasure();
}

QCoro::Task<void> WorkoutOfflineDownload::runMeasure()
{
    // Copied before the first suspension: afterwards this object may be gone, or _run may belong
    // to a later call.
    const std::weak_ptr<const int> life = _life;
    const int run = _run;
    for (qsizetype i = 0; i < _urls.size(); ++i) {
        const QString url = _urls.at(i);
        try {
            if (const std::optional<MediaCacheEntry> hit = _cache->lookup(url)) {
                _files[i] = File{hit->size, true};
                continue;
            }
        } catch (const MediaCacheError& e) {
            // An unreadable cache counts as a miss, and the size is then taken from an earlier
            // measurement or the server.
            qCWarning(lcComponents) << "offline session: the media cache cannot be read:" << e.what();
        }
        _files[i].cached = false;
        if (_files.at(i).size >= 0)
            continue; // measured before
        QNetworkRequest request{QUrl(url)};
        // HEAD brings the headers without the body, so the size is learned without downloading the
        // file.
        QNetworkReply* reply = _network.head(request);
        auto finished = qCoro(reply).waitForFinished();
        co_await std::move(finished);
        // This comes before any member is touched, because the destructor resumes the coroutine
        // through the aborted reply.
        if (life.expired()) {
            reply->deleteLater();
            co_return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->error() != QNetworkReply::NoError || !length.isValid())
            qCDebug(lcComponents) << "offline session: size of" << url << "not known:" << reply->errorString();
        // A failed request or a missing length stores -1, which makes a later measure() ask again.
        _files[i] = File{reply->error() == QNetworkReply::NoError && length.isValid() ? length.toLongLong() : -1, false};
        reply->deleteLater();
        // The size is stored before this check, so a newer run can still use it.
        if (run != _run)
            co_return;
        emit changed();
    }
    if (run != _run)
        co_return;
    QStringList pins;
    try {
        pins = _cache->pinnedBy(_owner);
        // The session's media changed since it was pinned: the pins follow it.
        if (!pins.isEmpty() && pins != _urls)
            _cache->pin(_owner, _urls);
    } catch (const MediaCacheError& e) {
        qCWarning(lcComponents) << "offline session: the pins of" << _owner << "cannot be read:" << e.what();
    }
    // No pins means Available even if every file happens to be cached, because unpinned files may
    // be evicted. Pins with files missing mean a download that is no longer complete.
    _pinned = !pins.isEmpty();
    if (!_pinned) {
        setState(Available);
    } else if (filesCached() == filesTotal()) {
        setState(Downloaded);
    } else {
        _error = tr("The download did not finish. Try again, or remove it.");
        setState(Failed);
    }
}

QString WorkoutOfflineDownload::capReason()
{
    // What other downloads pin stays; this session's own pinned files count once, in `need`.
    qint64 mine = 0;
    for (qsizetype i = 0; i < _urls.size(); ++i)
        if (_files.at(i).cached && _cache->isPinned(_urls.at(i)))
            mine += std::max<qint64>(0, _files.at(i).size);
    // With a cap of 500 MB and 300 MB pinned, 100 MB of it by this session's files, others is 200
    // and room is 300: a session of 300 MB fits, one of 350 MB does not.
    const qint64 others = std::max<qint64>(0, _cache->pinnedSize() - mine);
    const qint64 need = totalBytes();
    const qint64 room = _cache->maxSize() - others;
    if (need <= room)
        return {};
    // Removing another session is suggested only when others hold space; with none, the session
    // exceeds the cap by itself.
    if (others > 0)
        return tr("This session needs %1, but your other downloaded sessions leave room for only %2. Remove one "
                  "of them to make room.")
            .arg(megabytesText(need), megabytesText(std::max<qint64>(0, room)));
    return tr("This session needs %1, more than the %2 this device keeps for offline sessions.")
        .arg(megabytesText(need), megabytesText(_cache->maxSize()));
}

QString WorkoutOfflineDownload::noRoomReason()
{
    if (QString cap = capReason(); !cap.isEmpty())
        return cap;
    // Cached files already occupy the disk, so only the rest needs free space.
    const qint64 missing = totalBytes() - cachedBytes();
    const qint64 free = _freeSpace(_cache->directory());
    if (free >= 0 && missing + kDiskReserveBytes > free)
        return tr("Not enough free space on this device: this session needs %1 more, and %2 are free (%3 must "
                  "stay free).")
            .arg(megabytesText(missing), megabytesText(free), megabytesText(kDiskReserveBytes));
    return {};
}

void WorkoutOfflineDownload::start()
{
    if (_state != Available && _state != NoRoom && _state != Failed)
        return;
    ++_run;
    _error.clear();
    try {
        if (const QString reason = noRoomReason(); !reason.isEmpty()) {
            _error = reason;
            setState(NoRoom);
            return;
        }
        // Pinned before the first file arrives: what comes in is never evicted for what follows.
        _cache->pin(_owner, _urls);
        _pinned = true;
    } catch (const MediaCacheError& e) {
        qCWarning(lcComponents) << "offline session: the media cache cannot keep" << _owner << e.what();
        fail(tr("The download could not start: this device's media storage cannot be used."));
        return;
    }
    setState(Downloading);
    (void)runDownload();
}

void WorkoutOfflineDownload::unpin()
{
    try {
        // Pinning an empty list is how this owner's pins are given up.
        _cache->pin(_owner, {});
    } catch (const MediaCacheError& e) {
        qCWarning(lcComponents) << "offline session: the pins of" << _owner << "stay:" << e.what();
    }
    _pinned = false;
}

void WorkoutOfflineDownload::fail(const QString& message)
{
    // The pins go first, so the files of a failed download can be evicted again. A retry through
    // start() pins them anew.
    unpin();
    _error = message;
    setState(Failed);
}

void WorkoutOfflineDownload::cancel()
{
    if (_state != Downloading)
        return;
    // The fetch in flight is not aborted; when it resumes, runDownload() sees the new number and
    // leaves the state set here alone. Files already fetched are not removed.
    ++_run;
    unpin();
    setState(Available);
}

void WorkoutOfflineDownload::remove()
{
    // Stops a running measurement or download from overwriting the state set at the end.
    ++_run;
    unpin();
    for (qsizetype i = 0; i < _urls.size(); ++i) {
        try {
            // This session's own pins were dropped above, so a pin still found belongs to another
            // owner that needs the same file.
            if (!_cache->isPinned(_urls.at(i)))
                _cache->remove(_urls.at(i));
            // Asked of the cache instead of assumed, as a file shared with another session is
            // still there.
            _files[i].cached = _cache->lookup(_urls.at(i)).has_value();
        } catch (const MediaCacheError& e) {
            qCDebug(lcComponents) << "offline session: a file of" << _owner << "stays in the cache:" << e.what();
        }
    }
    _error.clear();
    setState(Available);
}

QCoro::Task<void> WorkoutOfflineDownload::runDownload()
{
    const std::weak_ptr<const int> life = _life;
    // Held by the coroutine itself, so the cache outlives the fetch even if this object is
    // destroyed meanwhile.
    const std::shared_ptr<MediaCache> cache = _cache;
    const int run = _run;
    for (qsizetype i = 0; i < _urls.size(); ++i) {
        if (_files.at(i).cached)
            continue;
        const QString url = _urls.at(i);
        QString failure;
        try {
            auto fetching = cache->fetch(url);
            MediaCacheEntry entry = co_await std::move(fetching);
            if (life.expired())
                co_return;
            // The real size replaces the measured or unknown one, and the cap check below relies
            // on it.
            _files[i] = File{entry.size, true};
        } catch (const MediaCacheError& e) {
            failure = QString::fromUtf8(e.what());
        }
        // The life check is repeated because a fetch that throws skips the one inside the try
        // block.
        if (life.expired() || run != _run)
            co_return;
        if (!failure.isEmpty()) {
            qCWarning(lcComponents) << "offline session: downloading" << url << "failed:" << failure;
            fail(tr("The download stopped: a file could not be fetched. Check your connection and try again."));
            co_return;
        }
        // A size the server did not tell beforehand may take the session over the cap.
        if (const QString reason = capReason(); !reason.isEmpty()) {
            // Done by hand instead of through fail(), which would end in Failed and not in NoRoom.
            unpin();
            _error = reason;
            setState(NoRoom);
            co_return;
        }
        emit changed();
    }
    // Available offline only when every file is there and whole, as a lookup finds it.
    for (qsizetype i = 0; i < _urls.size(); ++i) {
        try {
            _files[i].cached = cache->lookup(_urls.at(i)).has_value();
        } catch (const MediaCacheError& e) {
            qCDebug(lcComponents) << "offline session: a file of" << _owner << "cannot be looked up:" << e.what();
            _files[i].cached = false;
        }
    }
    if (filesCached() != filesTotal()) {
        fail(tr("A file of this session could not be kept. Try again."));
        co_return;
    }
    setState(Downloaded);
}

} // namespace zafi
