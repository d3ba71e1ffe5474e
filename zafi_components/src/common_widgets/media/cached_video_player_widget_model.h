#pragma once
#include "zafi_components/src/common_widgets/media/video_view_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayerWidget: the shared, muted, looping controller of `url`
// (videoPlayerNotifierProvider). Views of one URL share it; it stops when the last goes.
class CachedVideoPlayerWidgetModel : public zafi::VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
public:
    explicit CachedVideoPlayerWidgetModel(QObject* parent = nullptr) : VideoViewModel(parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }

signals:
    void urlChanged();
    void stateChanged();

protected:
    void attached() override { watch(); }

private:
    void watch();

    QString _url;
    bool _loading = true;
    bool _hasError = false;
    state::Subscription _controller;
};

} // namespace zafi
