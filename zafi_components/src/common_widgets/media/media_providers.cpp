/*
 * Wires the media services into the state container: each provider's lambda builds its object when
 * the container runs it and returns it under its interface type. Lambdas reach their dependencies
 * through ref, so replacing the cache provider changes both the audio resolver and the per-URL
 * lookup. That lookup asks the cache first and starts a background download only on a miss.
 */
#include "zafi_components/src/common_widgets/media/media_providers.h"

#include "zafi_components/src/common_widgets/media/plugin_speech_engine_factory.h"
#include "zafi_components/src/common_widgets/media/qt_audio_playlist_player.h"
#include "zafi_components/src/common_widgets/media/qt_video_player.h"
#include "zafi_components/src/services/platform_providers.h"

namespace zafi {

const state::Provider<std::shared_ptr<MediaCache>> mediaCacheProvider = state::Provider<std::shared_ptr<MediaCache>>::keepAlive(
    "mediaCacheProvider", [](state::Ref&) { return MediaCache::defaultInstance(); });

const state::Provider<std::shared_ptr<VideoPlayerFactory>> videoPlayerFactoryProvider =
    state::Provider<std::shared_ptr<VideoPlayerFactory>>::keepAlive(
        "videoPlayerFactoryProvider", [](state::Ref& ref) -> std::shared_ptr<VideoPlayerFactory> {
            return std::make_shared<QtVideoPlayerFactory>(ref.read(appLifecycleProvider));
        });

const state::Provider<std::shared_ptr<SpeechEngineFactory>> speechEngineFactoryProvider =
    state::Provider<std::shared_ptr<SpeechEngineFactory>>::keepAlive(
        "speechEngineFactoryProvider",
        [](state::Ref&) -> std::shared_ptr<SpeechEngineFactory> { return std::make_shared<PluginSpeechEngineFactory>(); });

const state::Provider<std::shared_ptr<AudioPlayerFactory>> audioPlayerFactoryProvider =
    state::Provider<std::shared_ptr<AudioPlayerFactory>>::keepAlive(
        "audioPlayerFactoryProvider", [](state::Ref& ref) -> std::shared_ptr<AudioPlayerFactory> {
            // Takes the cache and the speech factory from their providers, so audio items share
            // the files cachedFileProvider prefetches.
            return std::make_shared<QtAudioPlayerFactory>(mediaCacheAudioResolver(ref.read(mediaCacheProvider)),
                                                          ref.read(speechEngineFactoryProvider));
        });

const state::Provider<std::shared_ptr<AudioSession>> audioSessionProvider =
    state::Provider<std::shared_ptr<AudioSession>>::keepAlive(
        "audioSessionProvider",
        [](state::Ref&) -> std::shared_ptr<AudioSession> { return std::make_shared<DesktopAudioSession>(); });

namespace {
CachedFile lookUpAndPrefetch(state::Ref& ref, const QString& url)
{
    const std::shared_ptr<MediaCache> cache = ref.read(mediaCacheProvider);
    CachedFile entry = cache->lookup(url);
    // A lookup that throws never gets here, so an unreadable index starts no download. On a miss
    // the entry stays empty, whatever the download does later.
    if (!entry)
        cache->fetchInBackground(url);
    return entry;
}
} // namespace

const CachedFileFamily cachedFileProvider = CachedFileProvider::autoDisposeFamily<QString>(
    "cachedFileProvider", [](state::Ref& ref, const QString& url) -> QCoro::Task<CachedFile> {
        // Runs inside the coroutine so that a MediaCacheError ends up in the task. QCoro starts
        // the body at once and nothing here suspends, so the references ref and url are still
        // valid; a co_await placed before this call would need its own copy of url.
        CachedFile entry = lookUpAndPrefetch(ref, url);
        co_return entry;
    });

} // namespace zafi
