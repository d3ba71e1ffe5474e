#pragma once
// Where the player goes from one prescribed exercise: the next one (forward wraps from the last
// to the first) and the previous one (none before the first), in the running order of the
// prescriptions list (flattenPrescriptions).
//
//   const NextPrescription next = container.read(nextPrescriptionProvider({exercise.id, index}));
//   if (next.nextIndex) showPreview(*next.nextIndex, *next.nextPrescribedExercise);
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_state/src/container.h"

#include <QHashFunctions>

#include <optional>

namespace zafi {

// The key of both providers. Only `index` decides the result; `prescribedExerciseId` names the
// exercise the player shows. `index` is none for a player placed without a list position (the
// relief flow's).
struct PrescriptionPosition {
    qint64 prescribedExerciseId = 0;
    std::optional<int> index;
    friend bool operator==(const PrescriptionPosition&, const PrescriptionPosition&) = default;
};
inline size_t qHash(const PrescriptionPosition& key, size_t seed = 0) noexcept
{
    return qHashMulti(seed, key.prescribedExerciseId, key.index ? *key.index : -1, key.index.has_value());
}

// Both members set, or both none.
struct NextPrescription {
    std::optional<int> nextIndex;
    std::optional<PrescribedExercise> nextPrescribedExercise;
    friend bool operator==(const NextPrescription&, const NextPrescription&) = default;
};
struct PreviousPrescription {
    std::optional<int> previousIndex;
    std::optional<PrescribedExercise> previousPrescribedExercise;
    friend bool operator==(const PreviousPrescription&, const PreviousPrescription&) = default;
};

// The rules, on one state of the list. Nothing (both none) while the list is loading or has
// failed, without an index, or for an index that is no position of the list.
[[nodiscard]] NextPrescription nextPrescription(const state::AsyncValue<QList<BodySegmentExercise>>& list,
                                                std::optional<int> index);
// Also nothing for the first position (0).
[[nodiscard]] PreviousPrescription previousPrescription(const state::AsyncValue<QList<BodySegmentExercise>>& list,
                                                        std::optional<int> index);

// The rules on prescriptionsProvider, recomputed when the list changes; discarded when unused.
extern const state::Family<state::Provider<NextPrescription>, PrescriptionPosition> nextPrescriptionProvider;
extern const state::Family<state::Provider<PreviousPrescription>, PrescriptionPosition> previousPrescriptionProvider;

} // namespace zafi
