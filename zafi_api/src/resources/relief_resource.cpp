/*
 * Asks the backend for the next page of a relief flow, sending the current node together with the
 * answers so far.
 */
#include "zafi_api/src/resources/relief_resource.h"

#include "zafi_api/src/zafi_api.h"

namespace zafi {

QCoro::Task<ReliefResponse> ReliefResource::nextPage(const ReliefAnswers& assessmentValues, qint64 currentNode,
                                                     qint64 reliefId) const
{
    const QString subject = messageSubject::nextPage();
    const QString path = QStringLiteral("/api/v1/relief/") + QString::number(reliefId) + QStringLiteral("/next_page");
    json::object answers;
    // Assigning through operator[] overwrites an existing key, which makes the last entry for an
    // id win: ("3", "yes") followed by ("3", "no") sends {"3": "no"}. An insert or emplace would
    // keep the first answer instead.
    for (const auto& [assessmentId, answer] : assessmentValues)
        answers[toJsonString(assessmentId)] = toJsonString(answer);
    json::object request;
    request["current_node"] = currentNode;
    request["assessment_values"] = std::move(answers);
    const json::value body = std::move(request);
    QCoro::Task<ApiResponse> pending = _apiClient.post(path, body);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
    ReliefResponse next =
        response.readResult(subject, [](const json::value& result) { return ReliefResponse::fromJson(result); });
    co_return next;
}

} // namespace zafi
