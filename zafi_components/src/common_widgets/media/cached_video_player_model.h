#pragma once
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/common_widgets/media/watched_url.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayer: the cache lookup of `url` (cachedFileProvider). While it loads the view
// shows its placeholder; with a value, a ZafiVideoPlayer on `file` (empty on a miss: the URL
// streams); on an error, the error text.
class CachedVideoPlayerModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    explicit CachedVideoPlayerModel(QObject* parent = nullptr) : ViewModel(parent) { }

    QString url() const { return _url.value(); }
    void setUrl(const QString& url)
    {
        _url.set(url, isAttached(), [this] { emit urlChanged(); });
    }
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }
    // The cached copy's local path; empty on a miss.
    QString file() const { return _file; }

signals:
    void urlChanged();
    void changed();

protected:
    void attached() override { _url.watch(); }

private:
    state::Subscription watch(const QString& url);

    WatchedUrl _url{[this](const QString& url) { return watch(url); }};
    bool _loading = true;
    bool _hasError = false;
    QString _file;
};

} // namespace zafi
