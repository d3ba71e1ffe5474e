/*
 * Keeps downloaded media in one folder, each file named by a hash of its URL, with an SQLite index
 * of sizes, last uses and pins. A fetch first asks the index; a miss starts a transfer or joins
 * the running one, and the finished file is committed, recorded by store() and followed by
 * evict(), which drops the least recently used unpinned entries over the cap. Uses gather in
 * memory and are flushed in batches, so whatever reads the order of use must flush first. The
 * running total must follow each change of the index.
 */
#include "zafi_components/src/common_widgets/media/media_cache.h"

#include "zafi_api/src/http/http_transport.h"
#include "zafi_components/src/components_logging.h"

#include <QCoreApplication>
#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <limits>

namespace zafi {

namespace {

const QString kIndexFile = QStringLiteral("index.sqlite");

// A transfer's coroutine resumes from the reply's own finished signal, where deleting the reply at
// once would pull it from under its emitter; deletion waits for the event loop.
struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

QString& defaultDirectoryOverride()
{
    static QString directory;
    return directory;
}

std::shared_ptr<MediaCache>& defaultHolder()
{
    static std::shared_ptr<MediaCache> cache;
    return cache;
}

// Whether the answer says where its body ends: a Content-Length, chunked encoding, or HTTP/2
// framing. Without any of them only the closing of the connection ends the body, and a
// connection that breaks looks the same.
bool bodyEndIsKnown(const QNetworkReply& reply)
{
    // isValid() asks whether the header is there at all, so a Content-Length of 0 also counts as a
    // known end.
    if (reply.header(QNetworkRequest::ContentLengthHeader).isValid())
        return true;
    if (reply.attribute(QNetworkRequest::Http2WasUsedAttribute).toBool())
        return true;
    return reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

// A file name this cache may have written: the hash, or the hash and a temporary suffix.
bool isCacheFileName(const QString& name)
{
    // SHA-256 gives 32 bytes, hence 64 hex digits. The index file and its companions do not match,
    // which keeps sweep() from deleting them.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}(\\..*)?$"));
    return pattern.match(name).hasMatch();
}

} // namespace

// The statements of the hot paths, prepared once.
struct MediaCache::Queries {
    QSqlQuery select;
    QSqlQuery touch;
    QSqlQuery insert;
    QSqlQuery remove;

    // All four statements hold on to the connection, so this object has to be destroyed before the
    // connection is removed.
    explicit Queries(const QSqlDatabase& db) : select(db), touch(db), insert(db), remove(db) { }
    bool prepare()
    {
        // Placeholders are filled by position: callers must add their values in the order of the
        // question marks, for touch the stamp first and then the URL.
        return select.prepare(QStringLiteral("SELECT file, size FROM media_cache WHERE url = ?")) &&
               touch.prepare(QStringLiteral("UPDATE media_cache SET last_used = ? WHERE url = ?")) &&
               insert.prepare(
                   QStringLiteral("INSERT OR REPLACE INTO media_cache (url, file, size, last_used) VALUES (?, ?, ?, ?)")) &&
               remove.prepare(QStringLiteral("DELETE FROM media_cache WHERE url = ? RETURNING size"));
    }
};

// One transfer and everyone waiting for it.
struct MediaCache::Download {
    QString url;
    QPromise<MediaCacheEntry> promise;
    QFuture<MediaCacheEntry> future;
    QPointer<QNetworkReply> reply;
    // Set by the cache's destructor and read by the coroutine after its wait, as the coroutine can
    // outlive the cache.
    bool abandoned = false; // the cache is gone: touch nothing of it
};

std::shared_ptr<MediaCache> MediaCache::defaultInstance()
{
    // Created on first use with the folder chosen by then; a later setDefaultDirectory() does not
    // move a cache that already exists.
    std::shared_ptr<MediaCache>& cache = defaultHolder();
    if (!cache) {
        cache = std::make_shared<MediaCache>(defaultDirectory());
        // Closed with the application, while Qt's SQL plugins are still there.
        qAddPostRoutine([] { defaultHolder().reset(); });
    }
    return cache;
}

QString MediaCache::defaultDirectory()
{
    const QString& chosen = defaultDirectoryOverride();
    if (!chosen.isEmpty())
        return chosen;
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/media");
}

void MediaCache::setDefaultDirectory(const QString& directory)
{
    defaultDirectoryOverride() = directory;
}

QString MediaCache::fileNameFor(const QString& url)
{
    return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// A failure to open does not throw here: it is kept in _openError, and requireOpen() throws it
// from the calls that need the index. The absolute path keeps the cache in place if the process
// changes its working directory.
MediaCache::MediaCache(const QString& directory, qint64 maxSizeBytes, QObject* parent)
    : QObject(parent), _directory(QDir::cleanPath(QDir(directory).absolutePath())), _maxSize(maxSizeBytes)
{
    // Qt finds SQL connections by name across the process, so a number per instance keeps two
    // caches from replacing each other's connection.
    static std::atomic<int> counter{0};
    _connection = QStringLiteral("zafi-media-cache-%1").arg(++counter);

    if (!QDir().mkpath(_directory)) {
        _openError = QStringLiteral("cannot create the media cache folder %1").arg(_directory);
        return;
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(_directory + QLatin1Char('/') + kIndexFile);
    if (!db.open()) {
        _openError = QStringLiteral("cannot open the media cache index: %1").arg(db.lastError().text());
        return;
    }
    QSqlQuery q(db);
    // A cache index needs no flush to disk on every use: write-ahead logging without syncing
    // each commit keeps a look-up (which records the use) at microseconds. What a power cut
    // could lose is repaired by sweep() on the next start.
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const bool created = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS media_cache ("
                                               " url TEXT PRIMARY KEY NOT NULL,"
                                               " file TEXT NOT NULL,"
                                               " size INTEGER NOT NULL,"
                                               " last_used INTEGER NOT NULL)")) &&
                         q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS media_cache_by_last_used"
                                               " ON media_cache (last_used)")) &&
                         q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS media_cache_pins ("
                                               " owner TEXT NOT NULL,"
                                               " url TEXT NOT NULL,"
                                               " PRIMARY KEY (owner, url))")) &&
                         q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS media_cache_pins_by_url"
                                               " ON media_cache_pins (url)"));
    if (!created) {
        _openError = QStringLiteral("cannot create the media cache index: %1").arg(q.lastError().text());
        return;
    }
    // Stamps go on from the highest stored one, so new uses sort after old ones even if the clock
    // was set back. An empty table yields NULL, which reads as 0.
    if (q.exec(QStringLiteral("SELECT MAX(last_used) FROM media_cache")) && q.next())
        _lastStamp = q.value(0).toLongLong();
    q.finish();
    _queries = std::make_unique<Queries>(db);
    if (!_queries->prepare()) {
        _openError = QStringLiteral("cannot prepare the media cache index: %1").arg(db.lastError().text());
        _queries.reset();
        return;
    }
    // Uses are written a moment after the look-ups that make them, several in one go.
    _flushTimer.setSingleShot(true);
    _flushTimer.setInterval(250);
    connect(&_flushTimer, &QTimer::timeout, this, [this] {
        try {
            flushUses();
        } catch (const MediaCacheError& error) {
            qCDebug(lcComponents) << "media cache: the order of recent uses was not kept:" << error.what();
        }
    });
    // The order matters: sweep() drops stale rows first, then the sum sets _total afresh from the
    // rows left, overriding what remove() subtracted meanwhile, and only then can evict() compare
    // it with the cap.
    sweep();
    if (q.exec(QStringLiteral("SELECT COALESCE(SUM(size), 0) FROM media_cache")) && q.next())
        _total = q.value(0).toLongLong();
    q.finish();
    evict(QString());
}

MediaCache::~MediaCache()
{
    // Running transfers end now, without reaching back into this object.
    const auto downloads = std::exchange(_downloads, {});
    // The flag has to be up before abort(), which can finish the reply and resume its coroutine
    // before it returns; that coroutine then leaves the cache's members alone.
    for (const std::shared_ptr<Download>& d : downloads) {
        d->abandoned = true;
        if (d->reply)
            d->reply->abort();
    }
    if (_queries) {
        try {
            flushUses();
        } catch (const MediaCacheError& error) {
            qCDebug(lcComponents) << "media cache: the order of recent uses was not kept:" << error.what();
        }
    }
    _queries.reset(); // before the connection goes
    // There is no connection to remove when the folder could not be created. Passing false avoids
    // reopening the database just to close it, and no handle to it outlives the statement, as
    // removeDatabase() requires.
    if (QSqlDatabase::contains(_connection)) {
        QSqlDatabase::database(_connection, false).close();
        QSqlDatabase::removeDatabase(_connection);
    }
}

// Call this before using _queries, which stays null when opening failed.
void MediaCache::requireOpen() const
{
    if (!_openError.isEmpty())
        throw MediaCacheError(_openError.toStdString());
}

namespace {
[[noreturn]] void throwQueryError(const QSqlQuery& q)
{
    throw MediaCacheError(QStringLiteral("media cache index: %1").arg(q.lastError().text()).toStdString());
}

void execOrThrow(QSqlQuery& q)
{
    if (!q.exec())
        throwQueryError(q);
}
} // namespace

qint64 MediaCache::nextUseStamp()
{
    // Strictly increasing, so that uses within one millisecond keep their order.
    _lastStamp = std::max(QDateTime::currentMSecsSinceEpoch(), _lastStamp + 1);
    return _lastStamp;
}

// A hit needs the row, the expected file name and a file of exactly the recorded size. A row of
// 5000 bytes whose file has 3000 is removed and reported as a miss. A hit also counts as a use.
std::optional<MediaCacheEntry> MediaCache::lookup(const QString& url)
{
    requireOpen();
    QSqlQuery& q = _queries->select;
    q.addBindValue(url);
    execOrThrow(q);
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    const QString file = q.value(0).toString();
    const qint64 size = q.value(1).toLongLong();
    // The values are copied out first, since finish() ends the result and frees the shared
    // statement for the next look-up.
    q.finish();

    const QString name = fileNameFor(url);
    const QString path = _directory + QLatin1Char('/') + name;
    const QFileInfo info(path);
    if (file != name || !info.isFile() || info.size() != size) {
        // Gone or changed behind our back: forget it, so the next fetch downloads again.
        remove(url);
        return std::nullopt;
    }
    const qint64 stamp = nextUseStamp();
    // A later use of the same URL replaces the waiting stamp, so a flush writes one update per
    // URL.
    _pendingUses.insert(url, stamp);
    // A running timer is not restarted: steady look-ups would otherwise push the flush back for as
    // long as they went on.
    if (!_flushTimer.isActive())
        _flushTimer.start();
    return MediaCacheEntry{url, path, size, QDateTime::fromMSecsSinceEpoch(stamp)};
}

// Writes the waiting stamps in one transaction, all or none. With nothing waiting, or an index
// that never opened, it only stops the timer.
void MediaCache::flushUses()
{
    _flushTimer.stop();
    if (_pendingUses.isEmpty() || !_queries)
        return;
    // The batch is taken out before it is written, so after a failure these uses are forgotten and
    // not tried again. A stamp whose row has gone meanwhile updates nothing.
    const QHash<QString, qint64> uses = std::exchange(_pendingUses, {});
    QSqlDatabase db = QSqlDatabase::database(_connection);
    db.transaction();
    try {
        QSqlQuery& touch = _queries->touch;
        for (auto it = uses.constBegin(); it != uses.constEnd(); ++it) {
            touch.addBindValue(it.value());
            touch.addBindValue(it.key());
            execOrThrow(touch);
        }
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
}

// The URL is taken by value because the coroutine goes on after the caller's argument may be gone.
// Index errors and failed transfers both reach the awaiting caller as exceptions.
QCoro::Task<MediaCacheEntry> MediaCache::fetch(QString url)
{
    std::optional<MediaCacheEntry> hit = lookup(url);
    if (hit) {
        MediaCacheEntry found = std::move(*hit);
        co_return found;
    }
    QFuture<MediaCacheEntry> transfer = startOrJoin(url);
    MediaCacheEntry entry = co_await transfer;
    co_return entry;
}

// Does not look in the index first, so an entry already cached is transferred again and replaced,
// unless a transfer of the URL is running, which is then shared.
QCoro::Task<MediaCacheEntry> MediaCache::download(QString url)
{
    QFuture<MediaCacheEntry> transfer = startOrJoin(url);
    MediaCacheEntry entry = co_await transfer;
    co_return entry;
}

void MediaCache::fetchInBackground(const QString& url)
{
    try {
        if (!lookup(url))
            (void)startOrJoin(url);
    } catch (const MediaCacheError& e) {
        // Nobody waits for it: the next lookup misses and tries again.
        qCDebug(lcComponents, "media cache: %s was not fetched in the background: %s", qPrintable(url), e.what());
    }
}

// Goes without a look-up, so it refreshes a cached entry too. The catch sees only a cache that did
// not open; a failed transfer ends in the promise and in downloadFinished.
void MediaCache::downloadInBackground(const QString& url)
{
    try {
        (void)startOrJoin(url);
    } catch (const MediaCacheError& e) {
        qCDebug(lcComponents, "media cache: %s was not downloaded in the background: %s", qPrintable(url), e.what());
    }
}

QFuture<MediaCacheEntry> MediaCache::startOrJoin(const QString& url)
{
    requireOpen();
    // Callers asking for a URL already under way share its future, so one transfer and one file
    // serve them all.
    if (const auto running = _downloads.constFind(url); running != _downloads.constEnd())
        return (*running)->future;
    auto d = std::make_shared<Download>();
    d->url = url;
    d->promise.start();
    d->future = d->promise.future();
    // Must come before runDownload(), which runs at once up to its first wait and, for a URL that
    // is not http, to its very end. Inserted afterwards, such a finished transfer would stay in
    // the map and later calls would join its old failure.
    _downloads.insert(url, d);
    runDownload(d); // runs on by itself; its outcome reaches the waiters through the promise
    return d->future;
}

// Carries one transfer from request to promise. Its share of the Download keeps the promise alive
// even when the cache goes first; errors are gathered in `failure` and reported at the end, so
// each way out finishes the promise.
QCoro::Task<void> MediaCache::runDownload(std::shared_ptr<Download> d)
{
    const QString url = d->url;
    QString failure;
    bool notKept = false;
    std::optional<MediaCacheEntry> entry;
    {
        const QUrl source(url);
        const QString scheme = source.scheme();
        // QSaveFile writes to a temporary file and takes the final name on commit(), so an earlier
        // copy stays readable while its replacement loads.
        QSaveFile file(_directory + QLatin1Char('/') + fileNameFor(url));
        if (!source.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
            failure = QStringLiteral("not an http or https URL");
        } else if (!file.open(QIODevice::WriteOnly)) {
            failure = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        } else {
            QNetworkRequest request(source);
            const qint64 timeoutMs = http::transferTimeout().count();
            // The setter takes an int, so a longer timeout is capped: 3000000000 becomes
            // 2147483647 instead of overflowing.
            request.setTransferTimeout(int(std::min<qint64>(timeoutMs, std::numeric_limits<int>::max())));
            // Media hosts commonly redirect to a CDN on another host; never from https to http.
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
            const std::unique_ptr<QNetworkReply, DeleteLater> reply(http::networkAccessManager().get(request));
            d->reply = reply.get();
            // Counts bytes as the reply hands them out, after any decompression. That is why the
            // comparison with Content-Length below is skipped when there is a Content-Encoding;
            // without one, 900 written of 1000 announced is a failure.
            qint64 written = 0;
            bool writeFailed = false;
            bool lengthUnknown = false;
            QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, reply.get(), [&] {
                // Answers outside 200 to 299 are left to the status check after the transfer. The
                // signal can come more than once, and the flag keeps the abort to a single one.
                const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (status >= 200 && status <= 299 && !bodyEndIsKnown(*reply) && !lengthUnknown) {
                    lengthUnknown = true;
                    // Not from inside the reply's own signal: the transfer ends on the next turn.
                    QMetaObject::invokeMethod(reply.get(), &QNetworkReply::abort, Qt::QueuedConnection);
                }
            });
            const auto drain = [&] {
                if (!reply->isOpen() || lengthUnknown)
                    return; // aborted
                const QByteArray chunk = reply->readAll();
                if (writeFailed || chunk.isEmpty())
                    return;
                if (file.write(chunk) != chunk.size()) {
                    // Raised before abort(), which can resume the coroutine before it returns; the
                    // code after the wait must already see that writing was the cause.
                    writeFailed = true;
                    reply->abort();
                    return;
                }
                written += chunk.size();
            };
            QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), drain);
            // Resumes when the reply has finished, whether well or badly; errors are read from the
            // reply afterwards and not thrown.
            co_await reply.get();
            // The cache may be destroyed by now, so this branch uses only locals and the Download.
            if (d->abandoned) {
                file.cancelWriting();
                failure = QStringLiteral("the media cache was closed");
            } else {
                // Takes what arrived after the last readyRead; without it the end of the body
                // could be missing from the file.
                drain();
                // A body cut short of its Content-Length ends in a network error.
                const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
                // The two flags are tested before the reply's error because their own aborts also
                // end as OperationCanceledError. A cancellation left after them is put down to the
                // transfer timeout.
                if (writeFailed) {
                    failure = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
                } else if (lengthUnknown) {
                    notKept = true;
                    failure = QStringLiteral("the answer does not say how long its body is (no Content-Length, "
                                             "not chunked), so it is not kept");
                } else if (reply->error() == QNetworkReply::OperationCanceledError) {
                    failure = QStringLiteral("no data for %1 ms").arg(timeoutMs);
                } else if (reply->error() != QNetworkReply::NoError) {
                    failure = reply->errorString();
                } else if (!status.isValid() || status.toInt() < 200 || status.toInt() > 299) {
                    failure = QStringLiteral("HTTP status %1").arg(status.toInt());
                } else if (const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
                           length.isValid() && reply->rawHeader("Content-Encoding").isEmpty() && length.toLongLong() != written) {
                    // Not every cut connection is reported as an error.
                    failure = QStringLiteral("the body ended after %1 of %2 bytes").arg(written).arg(length.toLongLong());
                } else if (!file.commit()) {
                    failure = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
                } else {
                    try {
                        // The file is in place before its row is written, so the index does not
                        // name a file still to come. An error from store(), or from the eviction
                        // it runs, fails the transfer for its waiters.
                        entry = store(url, written);
                    } catch (const std::exception& error) {
                        failure = QString::fromUtf8(error.what());
                    }
                }
            }
        }
        // An uncommitted file is discarded here; the final name never held partial data.
    }

    // Taken off the map before the promise is settled, so that a waiter who asks again starts a
    // new transfer instead of joining this one. The abandoned test comes first because _downloads
    // belongs to the cache.
    if (!d->abandoned && _downloads.value(url) == d)
        _downloads.remove(url);
    if (entry) {
        d->promise.addResult(*entry);
    } else {
        const QString message = QStringLiteral("download of %1 failed: %2").arg(url, failure);
        // The separate exception type lets a caller tell an answer that cannot be kept from a
        // failed one; the image provider then loads the bytes straight from the network.
        if (notKept) {
            qCDebug(lcComponents) << "media not cached:" << message;
            d->promise.setException(std::make_exception_ptr(MediaNotKeptError(message.toStdString())));
        } else {
            d->promise.setException(std::make_exception_ptr(MediaCacheError(message.toStdString())));
        }
    }
    d->promise.finish();
    if (!d->abandoned)
        emit downloadFinished(url, entry.has_value());
}

// Records a file already committed under its final name and makes room for it. An existing row for
// the URL is replaced.
MediaCacheEntry MediaCache::store(const QString& url, qint64 size)
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    const QString file = fileNameFor(url);
    const qint64 stamp = nextUseStamp();
    // A use noted before the download carries an older stamp, and flushing it later would set the
    // new entry back in the order.
    _pendingUses.remove(url);
    // A download that replaces an entry replaces its size in the total.
    QSqlQuery& old = _queries->select;
    old.addBindValue(url);
    execOrThrow(old);
    const qint64 replaced = old.next() ? old.value(1).toLongLong() : 0;
    old.finish();
    QSqlQuery& q = _queries->insert;
    q.addBindValue(url);
    q.addBindValue(file);
    q.addBindValue(size);
    q.addBindValue(stamp);
    execOrThrow(q);
    // Replacing 3000 bytes by 5000 turns a total of 10000 into 12000; a new entry has nothing to
    // subtract.
    _total += size - replaced;
    evict(url);
    return MediaCacheEntry{url, _directory + QLatin1Char('/') + file, size, QDateTime::fromMSecsSinceEpoch(stamp)};
}

// Removes the longest unused entries until the total fits. With a cap of 100 and entries of 40, 50
// and 30, oldest first, the total of 120 falls to 80 after the first and the rest stay. Pinned
// entries count towards the total but are not candidates, so it can remain over the cap.
void MediaCache::evict(const QString& keepUrl)
{
    // The entry just stored stays even when it alone is over the cap: its caller is about to
    // open it.
    qint64 total = _total;
    if (total <= _maxSize)
        return;
    flushUses(); // the order of use decides
    QSqlDatabase db = QSqlDatabase::database(_connection);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT url, size FROM media_cache"
                             " WHERE url NOT IN (SELECT url FROM media_cache_pins) ORDER BY last_used ASC"));
    execOrThrow(q);
    // Victims are gathered before any is deleted, so the table does not change under the running
    // SELECT. The local total only predicts the outcome; remove() lowers _total itself.
    QStringList victims;
    while (total > _maxSize && q.next()) {
        const QString url = q.value(0).toString();
        if (url == keepUrl)
            continue;
        victims.append(url);
        total -= q.value(1).toLongLong();
    }
    q.finish();
    db.transaction();
    try {
        for (const QString& url : std::as_const(victims))
            remove(url);
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
}

void MediaCache::setMaxSize(qint64 bytes)
{
    // A negative cap becomes 0, which leaves room for nothing but pinned and empty entries. On a
    // cache that did not open, only the number is kept.
    _maxSize = std::max<qint64>(0, bytes);
    if (_openError.isEmpty())
        evict(QString());
}

qint64 MediaCache::totalSize()
{
    requireOpen();
    // Answered from the running total without a query, pinned entries included.
    return _total;
}

QList<MediaCacheEntry> MediaCache::entries()
{
    requireOpen();
    // Waiting uses exist only in memory, so without this flush the list would come in an outdated
    // order.
    flushUses();
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT url, file, size, last_used FROM media_cache ORDER BY last_used DESC"));
    execOrThrow(q);
    QList<MediaCacheEntry> all;
    while (q.next()) {
        all.append(MediaCacheEntry{q.value(0).toString(), _directory + QLatin1Char('/') + q.value(1).toString(),
                                   q.value(2).toLongLong(), QDateTime::fromMSecsSinceEpoch(q.value(3).toLongLong())});
    }
    return all;
}

// Forgets the entry and deletes its file; for a URL without a row the total stays as it is. Pins
// are left alone, so a pinned URL that is downloaded again is protected at once.
void MediaCache::remove(const QString& url)
{
    requireOpen();
    _pendingUses.remove(url);
    QSqlQuery& q = _queries->remove;
    q.addBindValue(url);
    execOrThrow(q);
    // The DELETE returns the size of the row it removed, so the total drops by exactly what the
    // index had recorded.
    while (q.next())
        _total -= q.value(0).toLongLong();
    q.finish();
    QFile::remove(_directory + QLatin1Char('/') + fileNameFor(url));
}

// Replaces the owner's whole list: with a and b pinned, passing b and c lets a go, and an empty
// list releases everything. A URL may be pinned before it is downloaded. Other owners' pins are
// not touched.
void MediaCache::pin(const QString& owner, const QStringList& urls)
{
    requireOpen();
    QSqlDatabase db = QSqlDatabase::database(_connection);
    db.transaction();
    try {
        QSqlQuery clear(db);
        clear.prepare(QStringLiteral("DELETE FROM media_cache_pins WHERE owner = ?"));
        clear.addBindValue(owner);
        execOrThrow(clear);
        QSqlQuery add(db);
        // A URL repeated in the list would break the primary key of owner and URL; IGNORE skips
        // the repeat.
        add.prepare(QStringLiteral("INSERT OR IGNORE INTO media_cache_pins (owner, url) VALUES (?, ?)"));
        for (const QString& url : urls) {
            add.addBindValue(owner);
            add.addBindValue(url);
            execOrThrow(add);
        }
    } catch (...) {
        db.rollback();
        throw;
    }
    db.commit();
    evict(QString()); // what was let go may be over the cap
}

QStringList MediaCache::pinnedBy(const QString& owner)
{
    requireOpen();
    QSqlQuery q(QSqlDatabase::database(_connection));
    // Row ids grow as pin() inserts, so the list comes back in the order it was given, without
    // repeats.
    q.prepare(QStringLiteral("SELECT url FROM media_cache_pins WHERE owner = ? ORDER BY rowid"));
    q.addBindValue(owner);
    execOrThrow(q);
    QStringList urls;
    while (q.next())
        urls.append(q.value(0).toString());
    return urls;
}

// True if at least one owner pins the URL, whether or not it has been downloaded.
bool MediaCache::isPinned(const QString& url)
{
    requireOpen();
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT 1 FROM media_cache_pins WHERE url = ? LIMIT 1"));
    q.addBindValue(url);
    execOrThrow(q);
    return q.next();
}

qint64 MediaCache::pinnedSize()
{
    requireOpen();
    QSqlQuery q(QSqlDatabase::database(_connection));
    // Sums over the entries and not over the pins, so a URL pinned by two owners counts once and
    // one not yet downloaded adds nothing.
    q.prepare(QStringLiteral("SELECT COALESCE(SUM(size), 0) FROM media_cache"
                             " WHERE url IN (SELECT url FROM media_cache_pins)"));
    execOrThrow(q);
    return q.next() ? q.value(0).toLongLong() : 0;
}

// Meant for the constructor, before transfers start: later on, the temporary file of a running
// download would look like a leftover and be deleted.
void MediaCache::sweep()
{
    // Entries whose file is gone or incomplete, then files no entry names (temporary files of
    // an interrupted run). Only names this cache makes are touched.
    QSqlDatabase db = QSqlDatabase::database(_connection);
    QSqlQuery q(db);
    // Without the list of entries each cached file would seem to belong to nobody, so a failed
    // query ends the sweep before it deletes anything.
    if (!q.exec(QStringLiteral("SELECT url, file, size FROM media_cache")))
        return;
    QSet<QString> kept;
    QStringList stale;
    while (q.next()) {
        const QString url = q.value(0).toString();
        const QString file = q.value(1).toString();
        const QFileInfo info(_directory + QLatin1Char('/') + file);
        if (file == fileNameFor(url) && info.isFile() && info.size() == q.value(2).toLongLong())
            kept.insert(file);
        else
            stale.append(url);
    }
    q.finish();
    // Removal waits until the SELECT is finished. An error on one entry does not stop the others.
    for (const QString& url : std::as_const(stale)) {
        try {
            remove(url);
        } catch (const MediaCacheError& e) {
            // Tried again at the next open.
            qCDebug(lcComponents, "media cache: the stale entry %s stays for now: %s", qPrintable(url), e.what());
        }
    }
    // Files of stale entries that remove() could not handle are not in `kept` either, so this pass
    // deletes them as well.
    const QStringList files = QDir(_directory).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : files) {
        if (isCacheFileName(name) && !kept.contains(name))
            QFile::remove(_directory + QLatin1Char('/') + name);
    }
}

} // namespace zafi
