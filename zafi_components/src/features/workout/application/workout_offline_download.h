#pragma once
// A session's media kept for playing without a network: how much there is, how much of it the
// media cache already holds, and filling the cache with the rest (one file after the other,
// with progress, cancel, and the first failure stopping it with a clear message).
//
//   WorkoutOfflineDownload offline(cache, workoutMediaUrls(workout));
//   offline.measure();       // Measuring, then Available (sizes known) or Downloaded
//   offline.start();         // Downloading ... Downloaded, or Failed (error())
//   offline.cancel();        // back to Available; a file in flight completes in the background
//
// Sizes of files not cached yet come from a HEAD request each (Content-Length); a file whose
// size the server does not say counts 0 and makes the total a lower bound (sizeKnown false).
#include <QCoroTask>
#include <QNetworkAccessManager>
#include <QObject>
#include <QStringList>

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
    Q_PROPERTY(QString error READ error NOTIFY changed)
public:
    enum State { Measuring, Available, Downloading, Downloaded, Failed };
    Q_ENUM(State)

    WorkoutOfflineDownload(std::shared_ptr<MediaCache> cache, QStringList urls, QObject* parent = nullptr);
    ~WorkoutOfflineDownload() override;

    void measure();
    // From Available or Failed: fetches every file the cache lacks.
    void start();
    // While downloading: no further file starts; the state goes back to Available.
    void cancel();

    State state() const { return _state; }
    qint64 totalBytes() const;
    qint64 cachedBytes() const;
    bool sizeKnown() const;
    int filesTotal() const { return int(_urls.size()); }
    int filesCached() const;
    QString error() const { return _error; }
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

    std::shared_ptr<MediaCache> _cache;
    QStringList _urls;
    QList<File> _files;
    QNetworkAccessManager _network;
    State _state = Measuring;
    QString _error;
    int _run = 0; // a new start or cancel ends the run before it
    std::shared_ptr<const int> _life = std::make_shared<const int>(0);
};

} // namespace zafi
