/*
 * Loads the current user's prescriptions and joins their segments into one flat list, whose order
 * gives an exercise its running position.
 */
#include "zafi_components/src/features/prescriptions/application/prescriptions_providers.h"

#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/services/api_providers.h"

namespace zafi {

namespace {
QCoro::Task<QList<BodySegmentExercise>> fetchPrescriptions(state::Ref& ref)
{
    // Watching ties the result to the userId, while the repository below is only read and so
    // triggers no new fetch.
    const QString userId = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId));
    return ref.read(prescriptionsRepositoryProvider).getBodySegmentExercises(userId);
}
} // namespace

const state::AsyncProvider<QList<BodySegmentExercise>> prescriptionsProvider =
    state::AsyncProvider<QList<BodySegmentExercise>>::autoDispose("prescriptionsProvider", fetchPrescriptions);

QList<PrescribedExercise> flattenPrescriptions(const QList<BodySegmentExercise>& segments)
{
    QList<PrescribedExercise> all;
    // Segments of 2 and 3 exercises take positions 0 to 1 and 2 to 4.
    for (const BodySegmentExercise& segment : segments)
        all.append(segment.prescribedExercises);
    return all;
}

} // namespace zafi
