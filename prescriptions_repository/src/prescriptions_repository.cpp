/*
 * Fetches the body segments or one exercise through the shared client and hands the result over by
 * value. Each operation is a coroutine that holds its own reference to the client, awaits the
 * request inside a try and swaps an ApiClientError for its own failure type. Segments are then
 * filtered, while an absent exercise ends in a failure.
 */
#include "prescriptions_repository/src/prescriptions_repository.h"

#include "zafi_api/src/resources/prescriptions_resource.h"
#include "zafi_api/src/zafi_api.h"

namespace zafi {

QCoro::Task<QList<BodySegmentExercise>> PrescriptionsRepository::getBodySegmentExercises(QString userId) const
{
    // Held in the coroutine frame, so the client outlives the co_await even if this repository is
    // destroyed meanwhile.
    const std::shared_ptr<const ZafiApi> api = _apiClient;
    QList<BodySegmentExercise> segments;
    try {
        QCoro::Task<QList<BodySegmentExercise>> request = api->prescriptionsResource().getBodySegmentExercises(userId);
        QList<BodySegmentExercise> received = co_await std::move(request);
        segments = std::move(received);
    } catch (const ApiClientError&) {
        throwInPlaceOf<GetBodySegmentExercisesFailure>();
    }
    // Segments without exercises are left out; nothing is sorted, merged or de-duplicated.
    segments.removeIf([](const BodySegmentExercise& segment) { return segment.prescribedExercises.isEmpty(); });
    co_return segments;
}

QCoro::Task<PrescribedExercise> PrescriptionsRepository::getPrescribedExercise(qint64 id) const
{
    const std::shared_ptr<const ZafiApi> api = _apiClient;
    std::optional<PrescribedExercise> exercise;
    try {
        QCoro::Task<std::optional<PrescribedExercise>> request = api->prescriptionsResource().getPrescribedExercise(id);
        std::optional<PrescribedExercise> received = co_await std::move(request);
        exercise = std::move(received);
    } catch (const ApiClientError&) {
        throwInPlaceOf<GetPrescribedExerciseFailure>();
    }
    // Thrown outside the handler, so unlike the failure above it has no replaced error to nest.
    if (!exercise) {
        const GetPrescribedExerciseFailure notFound;
        throw notFound;
    }
    PrescribedExercise found = std::move(*exercise);
    co_return found;
}

} // namespace zafi
