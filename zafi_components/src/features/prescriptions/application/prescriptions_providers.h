#pragma once
// The prescribed exercises of the current user, grouped by body segment, and the one running
// order over all of them that the list and the player's next/previous share.
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_state/src/container.h"

#include <QList>

namespace zafi {

// The user's body segments with their exercises, in the backend's order (segments without
// exercises are left out by the repository). Watches only the module keys' userId, so it is
// fetched again when, and only when, the user changes. Discarded when no view watches it: the
// list page and the player above it share one fetch while both live.
extern const state::AsyncProvider<QList<BodySegmentExercise>> prescriptionsProvider;

// The exercises of all segments, segment by segment and within a segment in list order. The
// position of an exercise in it is its running position, the index handed to the player.
[[nodiscard]] QList<PrescribedExercise> flattenPrescriptions(const QList<BodySegmentExercise>& segments);

} // namespace zafi
