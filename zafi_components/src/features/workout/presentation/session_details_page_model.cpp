#include "zafi_components/src/features/workout/presentation/session_details_page_model.h"

#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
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
    emit changed();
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
    return QString::number(body().workoutDuration) + QStringLiteral(" minutes");
}

QString SessionDetailsPageModel::equipmentText() const
{
    return addBreakLinesToList(body().requiredEquipmentLabels);
}

void SessionDetailsPageModel::getStarted()
{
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
