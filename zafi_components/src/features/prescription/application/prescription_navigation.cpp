/*
 * Finds the neighbours of a position in the flattened prescriptions list. Both rule functions get
 * the running order from settledOrder() and test the index with isPosition(), and give an empty
 * result when either has nothing to offer. The two providers apply these rules to the list they
 * watch.
 */
#include "zafi_components/src/features/prescription/application/prescription_navigation.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/prescriptions/application/prescriptions_providers.h"

namespace zafi {

namespace {
// The running order of a settled list, or none when the list is loading (another user's list is
// on its way) or failed.
std::optional<QList<PrescribedExercise>> settledOrder(const state::AsyncValue<QList<BodySegmentExercise>>& list)
{
    if (list.isLoading() || list.hasError() || !list.hasValue())
        return std::nullopt;
    return flattenPrescriptions(list.value());
}

// An empty order has no positions, so even index 0 is refused and logged.
bool isPosition(const QList<PrescribedExercise>& order, int index)
{
    if (index >= 0 && index < order.size())
        return true;
    qCWarning(lcComponents) << "prescription position" << index << "is not in the list of" << order.size();
    return false;
}
} // namespace

NextPrescription nextPrescription(const state::AsyncValue<QList<BodySegmentExercise>>& list, std::optional<int> index)
{
    // A player without a position is a normal case, so it leaves here, before the range check that
    // would log a warning.
    if (!index)
        return {};
    const std::optional<QList<PrescribedExercise>> order = settledOrder(list);
    if (!order || !isPosition(*order, *index))
        return {};
    // With 3 exercises, index 1 gives 2 and index 2 wraps to 0. A single exercise is its own next
    // one.
    const int next = *index == order->size() - 1 ? 0 : *index + 1;
    return {next, order->at(next)};
}

PreviousPrescription previousPrescription(const state::AsyncValue<QList<BodySegmentExercise>>& list, std::optional<int> index)
{
    // Position 0 has no previous one. Negative indexes are refused by isPosition(), so the
    // subtraction below cannot go under 0.
    if (!index || *index == 0)
        return {};
    const std::optional<QList<PrescribedExercise>> order = settledOrder(list);
    if (!order || !isPosition(*order, *index))
        return {};
    return {*index - 1, order->at(*index - 1)};
}

const state::Family<state::Provider<NextPrescription>, PrescriptionPosition> nextPrescriptionProvider =
    state::Provider<NextPrescription>::autoDisposeFamily<PrescriptionPosition>(
        "nextPrescriptionProvider", [](state::Ref& ref, const PrescriptionPosition& key) {
            // Only the index is passed on, so keys that differ just in the exercise id are
            // separate entries with equal results.
            return nextPrescription(ref.watch(prescriptionsProvider), key.index);
        });

const state::Family<state::Provider<PreviousPrescription>, PrescriptionPosition> previousPrescriptionProvider =
    state::Provider<PreviousPrescription>::autoDisposeFamily<PrescriptionPosition>(
        "previousPrescriptionProvider", [](state::Ref& ref, const PrescriptionPosition& key) {
            return previousPrescription(ref.watch(prescriptionsProvider), key.index);
        });

} // namespace zafi
