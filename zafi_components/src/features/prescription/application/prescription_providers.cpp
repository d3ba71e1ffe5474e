/*
 * Defines the provider family that fetches a prescribed exercise through the repository, with the
 * exercise id as the key, so that each id has a fetch and a state of its own.
 */
#include "zafi_components/src/features/prescription/application/prescription_providers.h"

#include "zafi_components/src/services/api_providers.h"

namespace zafi {

namespace {
QCoro::Task<PrescribedExercise> fetchPrescribedExercise(state::Ref& ref, const qint64& id)
{
    return ref.read(prescriptionsRepositoryProvider).getPrescribedExercise(id);
}
} // namespace

const state::Family<state::AsyncProvider<PrescribedExercise>, qint64> getPrescribedExerciseProvider =
    state::AsyncProvider<PrescribedExercise>::autoDisposeFamily<qint64>("getPrescribedExerciseProvider", fetchPrescribedExercise);

} // namespace zafi
