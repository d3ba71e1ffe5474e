#pragma once
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayer: the cache lookup of `url` (cachedFileProvider). While it loads the view
// shows its placeholder; with a value, a ZafiVideoPlayer on `file` (empty on a miss: the URL
// streams); on an error, the error text.
class CachedVideoPlayerModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    // One lookup per URL; another URL looks up afresh.
    explicit CachedVideoPlayerModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    // The cached copy's local path; empty on a miss.
    QString file() const { return _file; }

signals:
    void urlChanged();

protected:
    void attached() override { watchUrl(); }
    void present(const CachedFile& entry) { _file = entry ? entry->filePath : QString(); }

private:
    void watchUrl();

    QString _url;
    QString _file;
};

} // namespace zafi
