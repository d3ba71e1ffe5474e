#pragma once
#include "zafi_components/src/common_widgets/media/video_view_model.h"
#include "zafi_components/src/common_widgets/media/watched_url.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayerWidget: the shared, muted, looping controller of `url`
// (videoPlayerNotifierProvider). Views of one URL share it; it stops when the last goes.
class CachedVideoPlayerWidgetModel : public VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
public:
    explicit CachedVideoPlayerWidgetModel(QObject* parent = nullptr) : VideoViewModel(parent) { }

    QString url() const { return _url.value(); }
    void setUrl(const QString& url)
    {
        _url.set(url, isAttached(), [this] { emit urlChanged(); });
    }
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }

signals:
    void urlChanged();
    void stateChanged();

protected:
    void attached() override { _url.watch(); }

private:
    state::Subscription watch(const QString& url);

    WatchedUrl _url{[this](const QString& url) { return watch(url); }};
    bool _loading = true;
    bool _hasError = false;
};

} // namespace zafi
