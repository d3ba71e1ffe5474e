#pragma once
// Video controllers on the cache-or-stream rule: the cached copy when there is one, otherwise
// the network URL while the cache fills in the background.
//
//   auto player = co_await container.read(videoPlayerRepositoryProvider)->getControllerForVideo(url);
//
// videoPlayerNotifierProvider(url) holds one initialised, looping, muted, playing controller per
// URL for the views that share it, and releases it when the last of them goes.
#include "zafi_components/src/common_widgets/media/media_providers.h"

#include <QCoroTask>

#include <memory>

namespace zafi {

// The message of every failure of getControllerForVideo.
inline constexpr const char* kFailedToLoadVideo = "Failed to load video";

class VideoPlayerService {
public:
    virtual ~VideoPlayerService();
    // A new controller for `url`, not yet initialised. Throws VideoPlayerError
    // ("Failed to load video") when it cannot be made.
    [[nodiscard]] virtual QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(QString url) = 0;
};

class CachedVideoPlayerService : public VideoPlayerService {
public:
    CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager, std::shared_ptr<VideoPlayerFactory> factory);

    // On a hit a controller on the cached file; on a miss a controller on the URL, and the URL
    // is downloaded into the cache without waiting (its outcome ignored).
    QCoro::Task<std::shared_ptr<VideoPlayer>> getControllerForVideo(QString url) override;
    // The same, done at once.
    [[nodiscard]] std::shared_ptr<VideoPlayer> controllerFor(const QString& url);

    const VideoPlayerOptions playerOptions;

private:
    std::shared_ptr<MediaCache> _cacheManager;
    std::shared_ptr<VideoPlayerFactory> _factory;
};

// Created once and kept: always a CachedVideoPlayerService on mediaCacheProvider.
extern const state::Provider<std::shared_ptr<VideoPlayerService>> videoPlayerRepositoryProvider;

// The shared preview controller of one URL.
class VideoPlayerNotifier : public state::FamilyAsyncNotifier<std::shared_ptr<VideoPlayer>, QString> {
protected:
    // getControllerForVideo(url), initialised; then looping on, volume 0 and playing (requested
    // in that order). The controller is released when the provider is discarded, also when
    // that happens while it is still initialising.
    QCoro::Task<std::shared_ptr<VideoPlayer>> build() override;
};

using VideoPlayerNotifierFamily = state::Family<state::AsyncNotifierProvider<VideoPlayerNotifier>, QString>;
// Discarded (and its controller released) when no view watches it.
extern const VideoPlayerNotifierFamily videoPlayerNotifierProvider;

} // namespace zafi
