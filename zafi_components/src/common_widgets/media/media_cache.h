#pragma once
// The file cache of downloaded media (videos, images), one per process, keyed by the URL text
// exactly as the backend sent it.
//
// On disk, in directory() (by default <QStandardPaths::CacheLocation>/media):
//   index.sqlite         the index, table media_cache (url, file, size, last_used)
//   <sha256 of the URL>  one file per entry, 64 lower-case hex digits, no extension
// A download is written next to its final name under a temporary name and renamed into place
// only when it is complete and its status and length are right, so an interrupted download
// leaves nothing that a lookup would serve (an answer of unknown length is never kept); temporary files left by a crash are removed when
// the cache opens. Above maxSize() the least recently used entries are removed.
//
// Everything runs on the thread that created the cache (the UI thread); nothing blocks it but
// the index look-ups. Entries can be pinned by an owner (a session kept for offline use): a
// pinned URL is never evicted, whoever pins it, until every owner that pinned it lets it go
// (index table media_cache_pins (owner, url); pins outlive the process and may name URLs not
// cached yet). A hit costs one prepared SELECT, one hash and one stat: the use it records
// is written with the others of the same moment, in one transaction, shortly after (and before
// anything that reads the order of use). The total size is kept as a running sum.
//
//   std::optional<MediaCacheEntry> hit = cache.lookup(url);         // no network
//   MediaCacheEntry e = co_await cache.fetch(url);                   // cached copy, else download
//   MediaCacheEntry e = co_await cache.download(url);                // always from the network
//   cache.fetchInBackground(url);                                    // started, outcome ignored
#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <memory>
#include <optional>
#include <stdexcept>

namespace zafi {

// One cached download. The module reads only filePath.
struct MediaCacheEntry {
    QString url;
    QString filePath; // absolute
    qint64 size = 0; // bytes
    QDateTime lastUsed;

    bool operator==(const MediaCacheEntry&) const = default;
};

// The index cannot be opened or used, or a download failed (status, transfer, disk).
class MediaCacheError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The answer was fine but does not say where its body ends (neither Content-Length nor chunked
// encoding, over HTTP/1): a body cut short would look whole, so it is not kept. The transfer is
// dropped as soon as that shows; views stream such media from its URL instead.
class MediaNotKeptError : public MediaCacheError {
public:
    using MediaCacheError::MediaCacheError;
};

class MediaCache : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDefaultMaxSizeBytes = 200LL * 1024 * 1024;

    // The process-wide cache, created on first use in defaultDirectory().
    [[nodiscard]] static std::shared_ptr<MediaCache> defaultInstance();
    // <QStandardPaths::CacheLocation>/media unless setDefaultDirectory() chose another.
    [[nodiscard]] static QString defaultDirectory();
    // Takes effect for a defaultInstance() not created yet (tests of the whole module).
    static void setDefaultDirectory(const QString& directory);

    // Opens or creates the cache in `directory`. A cache that cannot open its index fails
    // every operation with MediaCacheError.
    explicit MediaCache(const QString& directory, qint64 maxSizeBytes = kDefaultMaxSizeBytes, QObject* parent = nullptr);
    ~MediaCache() override;

    [[nodiscard]] QString directory() const { return _directory; }
    // The name of the file that holds `url`'s bytes: the SHA-256 of its UTF-8 text, in hex.
    [[nodiscard]] static QString fileNameFor(const QString& url);

    // The entry of `url` when its file is complete on disk; counts as a use. Never touches the
    // network. Throws MediaCacheError when the index cannot be read.
    [[nodiscard]] std::optional<MediaCacheEntry> lookup(const QString& url);
    // The cached entry, or the entry a download makes. Throws MediaCacheError.
    [[nodiscard]] QCoro::Task<MediaCacheEntry> fetch(QString url);
    // Downloads `url` afresh and replaces its entry. Throws MediaCacheError.
    [[nodiscard]] QCoro::Task<MediaCacheEntry> download(QString url);
    // The same, started and left to run; their outcome is dropped.
    void fetchInBackground(const QString& url);
    void downloadInBackground(const QString& url);
    // Every fetch and download of one URL shares one transfer while it runs.
    [[nodiscard]] bool isDownloading(const QString& url) const { return _downloads.contains(url); }
    [[nodiscard]] qsizetype downloadsRunning() const { return _downloads.size(); }

    // The size cap; lowering it evicts at once.
    [[nodiscard]] qint64 maxSize() const { return _maxSize; }
    void setMaxSize(qint64 bytes);
    [[nodiscard]] qint64 totalSize();
    // Every entry, most recently used first.
    [[nodiscard]] QList<MediaCacheEntry> entries();
    void remove(const QString& url);

    // Pins `urls` for `owner`, in place of what it pinned before; URLs it no longer names go back
    // to the common pool (evicted by use as usual). Throws MediaCacheError.
    void pin(const QString& owner, const QStringList& urls);
    // What `owner` has pinned (empty: nothing).
    [[nodiscard]] QStringList pinnedBy(const QString& owner);
    // Whether any owner pins `url`.
    [[nodiscard]] bool isPinned(const QString& url);
    // The bytes of the cached entries some owner pins: what eviction can never free.
    [[nodiscard]] qint64 pinnedSize();

signals:
    // A transfer ended; ok is false when it failed and nothing was stored.
    void downloadFinished(const QString& url, bool ok);

private:
    struct Download;
    struct Queries;
    QFuture<MediaCacheEntry> startOrJoin(const QString& url);
    QCoro::Task<void> runDownload(std::shared_ptr<Download> download);
    MediaCacheEntry store(const QString& url, qint64 size);
    void evict(const QString& keepUrl);
    qint64 nextUseStamp();
    void requireOpen() const;
    void sweep();
    // Writes the uses recorded since the last time.
    void flushUses();

    QString _directory;
    QString _connection;
    QString _openError;
    qint64 _maxSize;
    qint64 _lastStamp = 0;
    qint64 _total = 0; // bytes of every entry of the index
    std::unique_ptr<Queries> _queries;
    QHash<QString, qint64> _pendingUses; // url -> last use not written yet
    QTimer _flushTimer;
    QHash<QString, std::shared_ptr<Download>> _downloads;
};

} // namespace zafi
