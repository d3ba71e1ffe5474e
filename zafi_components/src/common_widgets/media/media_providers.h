#pragma once
// The media seams and the cache lookup as providers of the state container.
//
//   state::Subscription s = container.listen(cachedFileProvider(url), [](const AsyncValue<CachedFile>& v) {
//       if (const CachedFile* f = v.valuePtr()) play(*f ? QUrl::fromLocalFile((*f)->filePath) : QUrl(url));
//   });
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_platform/src/media/audio_player.h"
#include "zafi_platform/src/media/speech_engine.h"
#include "zafi_platform/src/media/video_player.h"
#include "zafi_state/src/container.h"

#include <memory>
#include <optional>

namespace zafi {

// The one media cache of the process (MediaCache::defaultInstance()); tests put one of their own.
extern const state::Provider<std::shared_ptr<MediaCache>> mediaCacheProvider;
// Makes the video controllers; Qt Multimedia through the media plugin (following
// appLifecycleProvider) unless a test puts a fake.
extern const state::Provider<std::shared_ptr<VideoPlayerFactory>> videoPlayerFactoryProvider;

// Makes the speech engines that say a spoken item whose recording is missing or fails: Qt
// TextToSpeech through the media plugin, unless a test puts a fake. Its setLocale() picks the
// language of the voice for the players made from then on.
extern const state::Provider<std::shared_ptr<SpeechEngineFactory>> speechEngineFactoryProvider;

// Makes the audio playlist players: Qt Multimedia through the media plugin, their items made
// local through mediaCacheProvider and said through speechEngineFactoryProvider, unless a test
// puts a fake.
extern const state::Provider<std::shared_ptr<AudioPlayerFactory>> audioPlayerFactoryProvider;
// The platform's audio session (nothing to set up on desktop).
extern const state::Provider<std::shared_ptr<AudioSession>> audioSessionProvider;

// The cache entry of a URL, or none.
using CachedFile = std::optional<MediaCacheEntry>;
using CachedFileProvider = state::AsyncProvider<CachedFile>;
using CachedFileFamily = state::Family<CachedFileProvider, QString>;

// cachedFileProvider(url): the cached entry of `url`, looked up without network. A miss
// yields none at once and starts fetching `url` into the cache in the background (its outcome
// is ignored); the value does not change when that fetch ends: a later lookup, after this one
// was discarded, finds the copy. Fails with MediaCacheError when the index cannot be read.
// Discarded when no view watches it.
extern const CachedFileFamily cachedFileProvider;

} // namespace zafi
