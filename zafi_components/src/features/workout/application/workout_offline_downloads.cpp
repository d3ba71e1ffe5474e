/*
 * Keeps one download per owner in a hash, so a download outlives the page that asked for it;
 * session() first drops idle entries, then reuses, replaces or creates the one asked for.
 */
#include "zafi_components/src/features/workout/application/workout_offline_downloads.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"

namespace zafi {

WorkoutOfflineDownloads::WorkoutOfflineDownloads(std::shared_ptr<MediaCache> cache, WorkoutOfflineDownload::FreeSpace freeSpace)
    : _cache(std::move(cache)), _freeSpace(std::move(freeSpace))
{ }

std::shared_ptr<WorkoutOfflineDownload> WorkoutOfflineDownloads::session(const QString& owner, const QStringList& urls)
{
    // A use count of 1 means that only the hash holds the download. A running one stays even then,
    // while an idle one is dropped and, if asked for again, starts anew in Measuring.
    _downloads.removeIf([](const auto& entry) {
        return entry.value().use_count() == 1 && entry.value()->state() != WorkoutOfflineDownload::Downloading;
    });
    if (const auto found = _downloads.constFind(owner); found != _downloads.constEnd()) {
        if ((*found)->urls() == urls)
            return *found;
        (*found)->cancel();
    }
    auto download = std::make_shared<WorkoutOfflineDownload>(_cache, owner, urls, _freeSpace);
    _downloads.insert(owner, download);
    return download;
}

const state::Provider<std::shared_ptr<WorkoutOfflineDownloads>> workoutOfflineDownloadsProvider =
    state::Provider<std::shared_ptr<WorkoutOfflineDownloads>>::keepAlive("workoutOfflineDownloadsProvider", [](state::Ref& ref) {
        return std::make_shared<WorkoutOfflineDownloads>(ref.read(mediaCacheProvider));
    });

} // namespace zafi
