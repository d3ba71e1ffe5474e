#pragma once
// A session's media kept for playing without a network: how much there is, how much of it the
// media cache already holds, and filling the cache with the rest (one file after the other,
// with progress, cancel, and the first failure stopping it with a clear message). The files of
// a downloaded session are pinned in the cache under the session's owner name, so that nothing
// evicts them until the user removes the download.
//
//   WorkoutOfflineDownload offline(cache, "workout-12", workoutMediaUrls(workout));
//   offline.measure();       // Measuring, then Available (sizes known), Downloaded, or Failed
//                            // (a download that did not end, still pinned)
//   offline.start();         // NoRoom (error() says why), or Downloading ... Downloaded / Failed
//   offline.cancel();        // back to Available, the pins let go; a file in flight completes
//   offline.remove();        // the pins let go and the files no other download holds removed
//
// Before it fetches anything, start() checks that the session fits: all of it (the sizes it
// knows) beside what other downloads pin within the cache's cap, and what is missing on the
// disk with kDiskReserveBytes to spare. Sizes of files not cached yet come from a HEAD request
// each (Content-Length); a file whose size the server does not say makes the total a lower
// bound (sizeKnown false), and the cap is checked again as each file arrives.
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace zafi {

class MediaCache;

class WorkoutOfflineDownload : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY changed)
    Q_PROPERTY(qint64 totalBytes READ totalBytes NOTIFY changed)
    Q_PROPERTY(qint64 cachedBytes READ cachedBytes NOTIFY changed)
    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY changed)
    Q_PROPERTY(int filesTotal READ filesTotal NOTIFY changed)
    Q_PROPERTY(int filesCached READ filesCached NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    enum State { Measuring, Available, NoRoom, Downloading, Downloaded, Failed };
    Q_ENUM(State)

    // The free bytes of the disk that holds a folder; -1 when it cannot be told.
    using FreeSpace = std::function<qint64(const QString& folder)>;
    // What the disk keeps free beside a download.
    static constexpr qint64 kDiskReserveBytes = 64LL * 1024 * 1024;

    // `freeSpace` defaults to what the file system says (QStorageInfo).
    WorkoutOfflineDownload(std::shared_ptr<MediaCache> cache, QString owner, QStringList urls, FreeSpace freeSpace = {},
                           QObject* parent = nullptr);
    ~WorkoutOfflineDownload() override;

    // Looks at the cache and the sizes again; nothing while downloading.
    void measure();
    // From Available, NoRoom or Failed: checks the room, pins the session and fetches every
    // file the cache lacks.
    void start();
    // While downloading: no further file starts; the pins go, the state goes back to Available.
    void cancel();
    // Ends the download (or stops one that runs): lets the pins go and removes the session's
    // files that no other download pins.
    void remove();

    State state() const { return _state; }
    qint64 totalBytes() const; // the sizes known
    qint64 cachedBytes() const;
    bool sizeKnown() const;
    // "12.4 MB", "at least 12.4 MB" when some sizes are not known, "size unknown" when none is.
    QString sizeText() const;
    int filesTotal() const { return int(_urls.size()); }
    int filesCached() const;
    // The owner has pins in the cache: a download that ended, or one that did not finish.
    bool pinned() const { return _pinned; }
    QString error() const { return _error; }
    const QString& owner() const { return _owner; }
    const QStringList& urls() const { return _urls; }

signals:
    void changed();

private:
    struct File {
        qint64 size = -1; // -1: not known
        bool cached = false;
    };
    QCoro::Task<void> runMeasure();
    QCoro::Task<void> runDownload();
    void setState(State state);
    // Why the session cannot be kept, or empty when it fits.
    QString noRoomReason();
    // The cap's reason alone, for a check while files arrive.
    QString capReason();
    void unpin();
    void fail(const QString& message);

    std::shared_ptr<MediaCache> _cache;
    QString _owner;
    QStringList _urls;
    QList<File> _files;
    FreeSpace _freeSpace;
    QNetworkAccessManager _network;
    State _state = Measuring;
    bool _pinned = false;
    QString _error;
    int _run = 0; // a new start or cancel ends the run before it
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

} // namespace zafi
