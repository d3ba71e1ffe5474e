/*
 * Fetches a user's body segments and single exercises through the API client. Both operations
 * build the URL, start the request, await the answer, check the status and let the JSON models
 * convert "result". They differ on 404, which is an error for the list but an empty optional for a
 * single exercise.
 */
#include "zafi_api/src/resources/prescriptions_resource.h"

#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/zafi_api.h"

namespace zafi {

// As in AssessmentsResource: the request goes out before the first suspension; afterwards only
// locals are used.

QCoro::Task<QList<BodySegmentExercise>> PrescriptionsResource::getBodySegmentExercises(const QString& userId) const
{
    const QString subject = messageSubject::getBodySegmentExercises();
    const QString path = QStringLiteral("/api/v1/body_segments/body_segment_exercises");
    // The second parameter is fixed, so callers cannot switch this filter off. The query holds its
    // own copy of userId.
    const QueryParameters query{{QStringLiteral("user_id"), userId},
                                {QStringLiteral("exclude_all_equipment"), QStringLiteral("true")}};
    QCoro::Task<ApiResponse> pending = _apiClient.get(path, query);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
    QList<BodySegmentExercise> segments =
        response.readResult(subject, [](const json::value& result) { return readJsonList<BodySegmentExercise>(result); });
    co_return segments;
}

QCoro::Task<std::optional<PrescribedExercise>> PrescriptionsResource::getPrescribedExercise(qint64 id) const
{
    const QString subject = messageSubject::getPrescribedExercise(id);
    const QString path = QStringLiteral("/api/v1/partner_exercises/") + QString::number(id);
    QCoro::Task<ApiResponse> pending = _apiClient.get(path);
    const ApiResponse response = co_await std::move(pending);
    std::optional<PrescribedExercise> exercise;
    // Tested ahead of expectStatus so that an unknown exercise is a normal outcome for the caller
    // and not an exception.
    if (response.statusCode == 404)
        co_return exercise;
    response.expectStatus(200, subject);
    exercise = response.readResult(subject, [](const json::value& result) { return PrescribedExercise::fromJson(result); });
    co_return exercise;
}

} // namespace zafi
