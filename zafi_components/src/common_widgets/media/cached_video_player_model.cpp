/*
 * Ties the URL property to a cachedFileProvider lookup whose entries reach present(), which keeps
 * the file path.
 */
#include "zafi_components/src/common_widgets/media/cached_video_player_model.h"

namespace zafi {

void CachedVideoPlayerModel::setUrl(const QString& url)
{
    setWatched(_url, url, &CachedVideoPlayerModel::urlChanged, &CachedVideoPlayerModel::watchUrl);
}

void CachedVideoPlayerModel::watchUrl()
{
    watch(cachedFileProvider(_url), &CachedVideoPlayerModel::present);
}

} // namespace zafi
