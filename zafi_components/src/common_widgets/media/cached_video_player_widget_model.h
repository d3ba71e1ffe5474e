#pragma once
#include "zafi_components/src/common_widgets/async_page/page_status_rule.h"
#include "zafi_components/src/common_widgets/media/video_view_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// CachedVideoPlayerWidget: the shared, muted, looping controller of `url`
// (videoPlayerNotifierProvider). Views of one URL share it; it stops when the last goes. A video
// view first, it follows the controller's state with the page models' status rule.
class CachedVideoPlayerWidgetModel : public zafi::VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(zafi::PageStatus::Value status READ status NOTIFY stateChanged)
public:
    explicit CachedVideoPlayerWidgetModel(QObject* parent = nullptr) : VideoViewModel(parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    PageStatus::Value status() const { return _rule.status(); }

signals:
    void urlChanged();
    void stateChanged();

protected:
    void attached() override { watch(); }

private:
    void watch();

    QString _url;
    // A controller that starts again shows the progress circle.
    PageStatusRule _rule{PageStatusRule::Reload::ShowLoading};
    state::Subscription _controller;
};

} // namespace zafi
