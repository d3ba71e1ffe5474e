/*
 * Follows the shared player of one URL: watch() subscribes to its provider, and each value goes
 * through the status rule before its player reaches the view.
 */
#include "zafi_components/src/common_widgets/media/cached_video_player_widget_model.h"

#include "zafi_components/src/common_widgets/media/video_player_service.h"

namespace zafi {

void CachedVideoPlayerWidgetModel::setUrl(const QString& url)
{
    setWatched(_url, url, &CachedVideoPlayerWidgetModel::urlChanged, &CachedVideoPlayerWidgetModel::watch);
}

void CachedVideoPlayerWidgetModel::watch()
{
    _rule.reset();
    _controller = container().listen(
        videoPlayerNotifierProvider(_url),
        [this](const state::AsyncValue<std::shared_ptr<VideoPlayer>>& value) {
            [[maybe_unused]] const bool present = _rule.next(value, QString());
            const std::shared_ptr<VideoPlayer>* controller = value.valuePtr();
            // status() reads the rule updated just above, so a player that arrives together with
            // an error is not shown.
            setPlayer(controller && status() != PageStatus::Error ? *controller : nullptr);
            emit stateChanged();
        },
        true);
}

} // namespace zafi
