/*
 * Listens to the cache lookup of a URL and turns its async value into the state the view reads.
 */
#include "zafi_components/src/common_widgets/media/cached_video_player_model.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"

namespace zafi {

void CachedVideoPlayerModel::setUrl(const QString& url)
{
    setWatched(_url, url, &CachedVideoPlayerModel::urlChanged, &CachedVideoPlayerModel::watch);
}

void CachedVideoPlayerModel::watch()
{
    _lookup = container().listen(
        cachedFileProvider(_url),
        [this](const state::AsyncValue<CachedFile>& value) {
            // A reload that still holds a value does not count as loading, so the view does not
            // fall back to its placeholder.
            _loading = value.isLoading() && !value.hasValue();
            _hasError = value.hasError() && !value.isLoading();
            const CachedFile* entry = value.valuePtr();
            _file = entry && *entry ? (*entry)->filePath : QString();
            emit changed();
        },
        true);
}

} // namespace zafi
