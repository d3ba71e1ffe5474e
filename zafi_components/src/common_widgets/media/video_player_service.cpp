/*
 * Picks the source of a video by asking the media cache, and hands out controllers for it. A hit
 * gives a controller on the local file; a miss starts a download and streams the URL meanwhile.
 * The notifier takes its controller from the kept service, ties its release to the disposal of the
 * provider, and only then initialises and starts it.
 */
#include "zafi_components/src/common_widgets/media/video_player_service.h"

#include "zafi_components/src/components_logging.h"

namespace zafi {

VideoPlayerService::~VideoPlayerService() = default;

CachedVideoPlayerService::CachedVideoPlayerService(std::shared_ptr<MediaCache> cacheManager,
                                                   std::shared_ptr<VideoPlayerFactory> factory)
    : _cacheManager(std::move(cacheManager)), _factory(std::move(factory))
{ }

std::shared_ptr<VideoPlayer> CachedVideoPlayerService::controllerFor(const QString& url)
{
    try {
        if (!_cacheManager || !_factory)
            throw VideoPlayerError("no media cache or player");
        const std::optional<MediaCacheEntry> entry = _cacheManager->lookup(url);
        if (entry)
            return _factory->create(QUrl::fromLocalFile(entry->filePath), playerOptions);
        _cacheManager->downloadInBackground(url);
        // StrictMode leaves a malformed URL invalid instead of repairing it. A bare name such as
        // clip.mp4 parses but has no scheme, so it is refused as well.
        const QUrl source(url, QUrl::StrictMode);
        if (!source.isValid() || source.scheme().isEmpty())
            throw VideoPlayerError("not a video URL");
        std::shared_ptr<VideoPlayer> player = _factory->create(source, playerOptions);
        if (!player)
            throw VideoPlayerError("no player");
        return player;
    } catch (const std::exception& e) {
        qCDebug(lcComponents, "video %s: %s", qPrintable(url), e.what());
        // Callers get one fixed message whatever went wrong; the cause goes only to the debug log.
        throw VideoPlayerError(kFailedToLoadVideo);
    }
}

QCoro::Task<std::shared_ptr<VideoPlayer>> CachedVideoPlayerService::getControllerForVideo(QString url)
{
    std::shared_ptr<VideoPlayer> player = controllerFor(url);
    co_return player;
}

const state::Provider<std::shared_ptr<VideoPlayerService>> videoPlayerRepositoryProvider =
    state::Provider<std::shared_ptr<VideoPlayerService>>::keepAlive(
        "videoPlayerRepositoryProvider", [](state::Ref& ref) -> std::shared_ptr<VideoPlayerService> {
            return std::make_shared<CachedVideoPlayerService>(ref.read(mediaCacheProvider), ref.read(videoPlayerFactoryProvider));
        });

QCoro::Task<std::shared_ptr<VideoPlayer>> VideoPlayerNotifier::build()
{
    const std::shared_ptr<VideoPlayerService> service = ref().read(videoPlayerRepositoryProvider);
    const QString url = arg();
    std::shared_ptr<VideoPlayer> controller = co_await service->getControllerForVideo(url);
    // Registered before the wait, so that a disposal during initialisation still releases the
    // controller. The captured pointer keeps it alive until then.
    ref().onDispose([controller] { controller->release(); });
    co_await controller->initialize();
    controller->setLooping(true);
    controller->setVolume(0.0);
    controller->play();
    co_return controller;
}

const VideoPlayerNotifierFamily videoPlayerNotifierProvider =
    state::AsyncNotifierProvider<VideoPlayerNotifier>::autoDisposeFamily("videoPlayerNotifierProvider");

} // namespace zafi
