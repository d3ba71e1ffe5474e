/*
 * Each method names a backend table row and, where an answer is read, its record type, then hands
 * back the task from fetch without awaiting it.
 */
#include "zafi_api/src/resources/assessments_resource.h"

#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<QList<Assessment>> AssessmentsResource::getAssessments() const
{
    return fetch<Operation::getAssessments, QList<Assessment>>(_apiClient);
}

QCoro::Task<std::optional<Assessment>> AssessmentsResource::getAssessment(qint64 id) const
{
    return fetch<Operation::getAssessment, Assessment>(_apiClient, {.key = id});
}

QCoro::Task<AssessmentsDimensions> AssessmentsResource::getAssessmenstDimensions() const
{
    return fetch<Operation::getAssessmenstDimensions, AssessmentsDimensions>(_apiClient);
}

QCoro::Task<QList<UserAssessmentValue>> AssessmentsResource::getUserAssessmentsValues(const QString& userId) const
{
    return fetch<Operation::getUserAssessmentsValues, QList<UserAssessmentValue>>(
        _apiClient, {.query = QueryParameters{{QStringLiteral("user_id"), userId}}});
}

QCoro::Task<void> AssessmentsResource::submitAssessmentValue(const json::object& values, const QString& userId) const
{
    // The values are copied into the submission and the request leaves before fetch returns, so
    // the caller's object need not outlive the call. User "7" with {"12": "3"} goes out as
    // [{"user_id": "7", "assessment_values": {"12": "3"}}].
    json::object submission;
    submission["user_id"] = toJsonString(userId);
    submission["assessment_values"] = values;
    return fetch<Operation::submitAssessmentValue>(_apiClient, {.body = json::array{std::move(submission)}});
}

} // namespace zafi
