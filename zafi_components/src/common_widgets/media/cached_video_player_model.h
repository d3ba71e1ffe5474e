#pragma once
#include "zafi_components/src/app/view_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayer: the cache lookup of `url` (cachedFileProvider). While it loads the view
// shows its placeholder; with a value, a ZafiVideoPlayer on `file` (empty on a miss: the URL
// streams); on an error, the error text.
class CachedVideoPlayerModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    explicit CachedVideoPlayerModel(QObject* parent = nullptr) : ViewModel(parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }
    // The cached copy's local path; empty on a miss.
    QString file() const { return _file; }

signals:
    void urlChanged();
    void changed();

protected:
    void attached() override { watch(); }

private:
    void watch();

    QString _url;
    bool _loading = true;
    bool _hasError = false;
    QString _file;
    state::Subscription _lookup;
};

} // namespace zafi
