/*
 * Reads a user's exercises grouped by body segment, or one exercise by its id, both through fetch.
 */
#include "zafi_api/src/resources/prescriptions_resource.h"

#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<QList<BodySegmentExercise>> PrescriptionsResource::getBodySegmentExercises(const QString& userId) const
{
    // Query values are texts, so the flag is the word "true"; callers cannot switch it off.
    return fetch<Operation::getBodySegmentExercises, QList<BodySegmentExercise>>(
        _apiClient, {.query = QueryParameters{{QStringLiteral("user_id"), userId},
                                              {QStringLiteral("exclude_all_equipment"), QStringLiteral("true")}}});
}

QCoro::Task<std::optional<PrescribedExercise>> PrescriptionsResource::getPrescribedExercise(qint64 id) const
{
    return fetch<Operation::getPrescribedExercise, PrescribedExercise>(_apiClient, {.key = id});
}

} // namespace zafi
