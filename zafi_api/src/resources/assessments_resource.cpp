/*
 * Runs the assessment requests over the shared API client. Each operation builds a subject for
 * error messages and a path, starts the request, awaits the answer and checks its status. Those
 * that return data then turn "result" into records. The status check comes first because an error
 * answer need not hold a "result", and reading it would hide the status behind an invalid-response
 * error.
 */
#include "zafi_api/src/resources/assessments_resource.h"

#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/zafi_api.h"

namespace zafi {

// Each operation sends its request before it first suspends and touches only its own locals
// afterwards: the client (and this resource with it) may be gone when the answer arrives.

QCoro::Task<QList<Assessment>> AssessmentsResource::getAssessments() const
{
    const QString subject = messageSubject::getAssessments();
    const QString path = QStringLiteral("/api/v1/assessments");
    // get() takes the URL and the API key from the client right here, so the co_await below needs
    // only the task. A use of _apiClient after the co_await could reach a client that is already
    // destroyed.
    QCoro::Task<ApiResponse> pending = _apiClient.get(path);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
    QList<Assessment> assessments =
        response.readResult(subject, [](const json::value& result) { return readJsonList<Assessment>(result); });
    co_return assessments;
}

QCoro::Task<std::optional<Assessment>> AssessmentsResource::getAssessment(qint64 id) const
{
    const QString subject = messageSubject::getAssessment(id);
    const QString path = QStringLiteral("/api/v1/assessments/") + QString::number(id);
    QCoro::Task<ApiResponse> pending = _apiClient.get(path);
    const ApiResponse response = co_await std::move(pending);
    std::optional<Assessment> assessment;
    // Must come before expectStatus, which would throw for 404 too. A 404 thus gives nullopt,
    // while a 500 throws.
    if (response.statusCode == 404)
        co_return assessment;
    response.expectStatus(200, subject);
    assessment = response.readResult(subject, [](const json::value& result) { return Assessment::fromJson(result); });
    co_return assessment;
}

QCoro::Task<AssessmentsDimensions> AssessmentsResource::getAssessmenstDimensions() const
{
    const QString subject = messageSubject::getAssessmenstDimensions();
    const QString path = QStringLiteral("/api/v1/assessments_dimensions");
    QCoro::Task<ApiResponse> pending = _apiClient.get(path);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
    AssessmentsDimensions dimensions =
        response.readResult(subject, [](const json::value& result) { return AssessmentsDimensions::fromJson(result); });
    co_return dimensions;
}

QCoro::Task<QList<UserAssessmentValue>> AssessmentsResource::getUserAssessmentsValues(const QString& userId) const
{
    const QString subject = messageSubject::getUserAssessmentsValues();
    const QString path = QStringLiteral("/api/v1/assessment_values");
    // userId refers to the caller's string, which may be gone once the coroutine has suspended, so
    // it is copied into the query first.
    const QueryParameters query{{QStringLiteral("user_id"), userId}};
    QCoro::Task<ApiResponse> pending = _apiClient.get(path, query);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
    QList<UserAssessmentValue> values =
        response.readResult(subject, [](const json::value& result) { return readJsonList<UserAssessmentValue>(result); });
    co_return values;
}

QCoro::Task<void> AssessmentsResource::submitAssessmentValue(const json::object& values, const QString& userId) const
{
    const QString subject = messageSubject::submitAssessmentValue();
    const QString path = QStringLiteral("/api/v1/assessment_values");
    json::object submission;
    submission["user_id"] = toJsonString(userId);
    submission["assessment_values"] = values;
    // The body is a list even for one submission. User "u1" answering "5" to assessment 12 sends
    // [{"user_id": "u1", "assessment_values": {"12": "5"}}].
    const json::value body = json::array{std::move(submission)};
    QCoro::Task<ApiResponse> pending = _apiClient.post(path, body);
    const ApiResponse response = co_await std::move(pending);
    // Only 200 counts as success; another 2xx status such as 201 throws as well.
    response.expectStatus(200, subject);
}

} // namespace zafi
