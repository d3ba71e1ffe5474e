/*
 * Turns the loaded workout into the texts, block rows and offline state of the session overview.
 * Controller values enter through show(), which stores the workout, refills the blocks model and
 * attaches to the download of that workout's media. The getters then compute from the stored
 * workout and download on each read. Two signals split the refresh, so download progress does not
 * make the header texts update.
 */
#include "zafi_components/src/features/workout/presentation/session_details_page_model.h"

#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/features/workout/application/workout_offline_downloads.h"
#include "zafi_components/src/features/workout/domain/workout_media.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

SessionDetailsPageModel::SessionDetailsPageModel(QObject* parent) : ViewModel(parent), _blocks(new SessionBlocksModel(this)) { }

void SessionDetailsPageModel::attached()
{
    _controller =
        container().listen(buildrSessionLoadingControllerProvider, [this](const state::AsyncValue<Workout>& v) { show(v); });
    _count = container().listen(totalWorkoutExercisesCountProvider, [this](qint64 count) {
        _exerciseCount = count;
        emit changed();
    });
    // Read before show(), whose changed signal then announces this count too; the assignment
    // itself emits nothing.
    _exerciseCount = container().read(totalWorkoutExercisesCountProvider);
    show(container().read(buildrSessionLoadingControllerProvider));
}

void SessionDetailsPageModel::show(const state::AsyncValue<Workout>& value)
{
    // The overview opens only once a workout is there; a later rebuild keeps it until the new
    // one arrives.
    if (!value.hasValue())
        return;
    _loaded = true;
    _workout = value.value();
    _blocks->setBlocks(body().workoutBlocks);
    const QStringList media = workoutMediaUrls(_workout);
    const QString owner = QStringLiteral("workout-%1").arg(_workout.id);
    // The download is looked up again only when the workout id or the media list differs. A
    // rebuild with the same content keeps the connection and does not measure again.
    if (!_offline || _offline->owner() != owner || _offline->urls() != media) {
        // The old download can outlive this model's pointer to it, so without the disconnect it
        // would go on refreshing this page.
        if (_offline)
            disconnect(_offline.get(), nullptr, this, nullptr);
        _offline = container().read(workoutOfflineDownloadsProvider)->session(owner, media);
        connect(_offline.get(), &WorkoutOfflineDownload::changed, this, &SessionDetailsPageModel::offlineChanged);
        _offline->measure(); // a running download goes on as it is
    }
    emit changed();
    emit offlineChanged();
}

QString SessionDetailsPageModel::offlineText() const
{
    // A workout without media gets no offline text, and by the same test no button and a progress
    // of 0.
    if (!_offline || _offline->filesTotal() == 0)
        return {};
    switch (_offline->state()) {
    case WorkoutOfflineDownload::Measuring: return tr("Media: measuring…");
    case WorkoutOfflineDownload::Available: return tr("Media: %1").arg(_offline->sizeText());
    case WorkoutOfflineDownload::Downloading:
        return tr("Downloading %1 of %2 files").arg(_offline->filesCached()).arg(_offline->filesTotal());
    case WorkoutOfflineDownload::Downloaded: return tr("Available offline (%1)").arg(_offline->sizeText());
    case WorkoutOfflineDownload::NoRoom:
    case WorkoutOfflineDownload::Failed: return _offline->error();
    }
    return {};
}

QString SessionDetailsPageModel::offlineAction() const
{
    if (!_offline || _offline->filesTotal() == 0)
        return {};
    switch (_offline->state()) {
    case WorkoutOfflineDownload::Available: return tr("Download for offline");
    case WorkoutOfflineDownload::Downloading: return tr("Cancel");
    case WorkoutOfflineDownload::NoRoom:
    case WorkoutOfflineDownload::Failed: return tr("Try again");
    // Measuring and Downloaded have no action, and the empty text hides the button.
    default: return {};
    }
}

bool SessionDetailsPageModel::offlineRemovable() const
{
    // Pinned files can be removed only in a settled state, which includes NoRoom and Failed, so
    // what an unfinished download left pinned can still be given up.
    return _offline && _offline->pinned() && _offline->state() != WorkoutOfflineDownload::Downloading &&
           _offline->state() != WorkoutOfflineDownload::Measuring;
}

void SessionDetailsPageModel::offlineRemove()
{
    if (_offline)
        _offline->remove();
}

double SessionDetailsPageModel::offlineProgress() const
{
    if (!_offline || _offline->filesTotal() == 0)
        return 0;
    // Bytes give the finer progress but need a known total above 0, which also keeps the divisor
    // from being 0. Otherwise each file counts the same whatever its size: 3 of 9 files gives
    // about 0.33.
    if (_offline->totalBytes() > 0 && _offline->sizeKnown())
        return double(_offline->cachedBytes()) / double(_offline->totalBytes());
    return double(_offline->filesCached()) / double(_offline->filesTotal());
}

bool SessionDetailsPageModel::offlineDownloading() const
{
    return _offline && _offline->state() == WorkoutOfflineDownload::Downloading;
}

void SessionDetailsPageModel::offlineTap()
{
    if (!_offline)
        return;
    // The same button cancels and starts; "Try again" after NoRoom or Failed also goes through
    // start().
    if (_offline->state() == WorkoutOfflineDownload::Downloading)
        _offline->cancel();
    else
        _offline->start();
}

QString SessionDetailsPageModel::areaOfBody() const
{
    return toTitleCase(body().workoutAreaOfBody);
}

QString SessionDetailsPageModel::name() const
{
    return toTitleCase(body().workoutName);
}

QString SessionDetailsPageModel::durationText() const
{
    // The macro only marks the text for translation under the "Count" context and passes it on
    // unchanged; countText() receives it together with the number.
    return countText(body().workoutDuration, QT_TRANSLATE_N_NOOP("Count", "%n minute(s)"));
}

QString SessionDetailsPageModel::exercisesText() const
{
    return countText(_exerciseCount, QT_TRANSLATE_N_NOOP("Count", "%n exercise(s)"));
}

QString SessionDetailsPageModel::equipmentText() const
{
    return addBreakLinesToList(body().requiredEquipmentLabels);
}

void SessionDetailsPageModel::getStarted()
{
    // Without a loaded workout a tap neither counts as started nor opens the player.
    if (!isAttached() || !_loaded)
        return;
    container().notifier(usageDataManagerProvider).incrementWorkoutsStarted();
    navigator().push(SessionExercisesPage::route());
}

void SessionDetailsPageModel::showExercise(const QString& name, const QString& videoUrl)
{
    if (!isAttached())
        return;
    navigator().push(ExerciseVideoDialog::route(name, videoUrl));
}

} // namespace zafi
