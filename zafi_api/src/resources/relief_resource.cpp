#include "zafi_api/src/resources/relief_resource.h"

#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<ReliefResponse> ReliefResource::nextPage(const ReliefAnswers& assessmentValues, qint64 currentNode,
                                                     qint64 reliefId) const
{
    json::object answers;
    for (const auto& [assessmentId, answer] : assessmentValues)
        answers[toJsonString(assessmentId)] = toJsonString(answer);
    json::object request;
    request["current_node"] = currentNode;
    request["assessment_values"] = std::move(answers);
    return fetch<Operation::nextPage, ReliefResponse>(_apiClient, {.key = reliefId, .body = std::move(request)});
}

} // namespace zafi
