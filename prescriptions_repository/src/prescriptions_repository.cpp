/*
 * Fetches prescriptions through the API client's prescriptions resource, each call passing through
 * failingAs with a failure type of its own and a step applied to the result.
 */
#include "prescriptions_repository/src/prescriptions_repository.h"

#include "zafi_api/src/failing_as.h"
#include "zafi_api/src/resources/prescriptions_resource.h"
#include "zafi_api/src/zafi_api.h"

namespace zafi {

QCoro::Task<QList<BodySegmentExercise>> PrescriptionsRepository::getBodySegmentExercises(QString userId) const
{
    // Segments without exercises are left out; nothing is sorted, merged or de-duplicated.
    return failingAs<GetBodySegmentExercisesFailure>(
        _apiClient->prescriptionsResource().getBodySegmentExercises(userId), [](QList<BodySegmentExercise> segments) {
            // Filters the lambda's own list in place, keeping the order: segments with 2, 0 and 1
            // exercises become those with 2 and 1.
            segments.removeIf([](const BodySegmentExercise& segment) { return segment.prescribedExercises.isEmpty(); });
            return segments;
        });
}

QCoro::Task<PrescribedExercise> PrescriptionsRepository::getPrescribedExercise(qint64 id) const
{
    // The failure type is named twice, for failingAs and for foundOr; change both together.
    return failingAs<GetPrescribedExerciseFailure>(_apiClient->prescriptionsResource().getPrescribedExercise(id),
                                                   foundOr<GetPrescribedExerciseFailure>);
}

} // namespace zafi
