#pragma once
// The offline downloads of the process, one per session, held here so that leaving the
// overview does not stop a download: a new visit of the overview gets the same download with
// its progress, and can cancel it.
//
//   std::shared_ptr<WorkoutOfflineDownload> d = container.read(workoutOfflineDownloadsProvider)
//                                                   ->session(QStringLiteral("workout-12"), urls);
#include "zafi_components/src/features/workout/application/workout_offline_download.h"
#include "zafi_state/src/container.h"

#include <QHash>

#include <memory>

namespace zafi {

class WorkoutOfflineDownloads {
public:
    explicit WorkoutOfflineDownloads(std::shared_ptr<MediaCache> cache, WorkoutOfflineDownload::FreeSpace freeSpace = {});

    // The download of `owner`'s media: the one that exists for these URLs, or a new one (not
    // measured yet). A download of the owner for other URLs is stopped and replaced. Downloads
    // that nobody holds and that do not run are let go here.
    [[nodiscard]] std::shared_ptr<WorkoutOfflineDownload> session(const QString& owner, const QStringList& urls);

private:
    std::shared_ptr<MediaCache> _cache;
    WorkoutOfflineDownload::FreeSpace _freeSpace;
    QHash<QString, std::shared_ptr<WorkoutOfflineDownload>> _downloads;
};

// The process's downloads, on the media cache of mediaCacheProvider.
extern const state::Provider<std::shared_ptr<WorkoutOfflineDownloads>> workoutOfflineDownloadsProvider;

} // namespace zafi
