#include "zafi_components/src/features/workout/application/workout_offline_download.h"

#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/components_logging.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkReply>

namespace zafi {

WorkoutOfflineDownload::WorkoutOfflineDownload(std::shared_ptr<MediaCache> cache, QStringList urls, QObject* parent)
    : QObject(parent), _cache(std::move(cache)), _urls(std::move(urls)), _files(_urls.size())
{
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
    ++_run;
    setState(Measuring);
    (void)runMeasure();
}

QCoro::Task<void> WorkoutOfflineDownload::runMeasure()
{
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
            qCWarning(lcComponents) << "offline session: the media cache cannot be read:" << e.what();
        }
        QNetworkRequest request{QUrl(url)};
        QNetworkReply* reply = _network.head(request);
        auto finished = qCoro(reply).waitForFinished();
        co_await std::move(finished);
        if (life.expired()) {
            reply->deleteLater();
            co_return;
        }
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (reply->error() != QNetworkReply::NoError || !length.isValid())
            qCDebug(lcComponents) << "offline session: size of" << url << "not known:" << reply->errorString();
        _files[i] = File{reply->error() == QNetworkReply::NoError && length.isValid() ? length.toLongLong() : -1, false};
        reply->deleteLater();
        if (run != _run)
            co_return;
        emit changed();
    }
    if (run == _run)
        setState(filesCached() == filesTotal() ? Downloaded : Available);
}

void WorkoutOfflineDownload::start()
{
    if (_state != Available && _state != Failed)
        return;
    ++_run;
    _error.clear();
    setState(Downloading);
    (void)runDownload();
}

void WorkoutOfflineDownload::cancel()
{
    if (_state != Downloading)
        return;
    ++_run;
    setState(Available);
}

QCoro::Task<void> WorkoutOfflineDownload::runDownload()
{
    const std::weak_ptr<const int> life = _life;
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
            _files[i] = File{entry.size, true};
        } catch (const MediaCacheError& e) {
            failure = QString::fromUtf8(e.what());
        }
        if (life.expired() || run != _run)
            co_return;
        if (!failure.isEmpty()) {
            qCWarning(lcComponents) << "offline session: downloading" << url << "failed:" << failure;
            _error = tr("The download stopped: a file could not be fetched. Check your connection and try again.");
            setState(Failed);
            co_return;
        }
        emit changed();
    }
    setState(Downloaded);
}

} // namespace zafi
