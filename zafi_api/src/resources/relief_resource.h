#pragma once
// Steps through a relief flow: the backend decides the next page from the answers so far.
#include "zafi_api/src/models/relief/relief_response.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <utility>

namespace zafi {

class ZafiApi;

// The answers given in a relief flow, in the order they were first given: assessment id (as
// text) and answer text. A later entry for the same id replaces the earlier answer.
using ReliefAnswers = QList<std::pair<QString, QString>>;

class ReliefResource {
public:
    explicit ReliefResource(const ZafiApi& apiClient) : _apiClient(apiClient) { }

    // POST "/api/v1/relief/<reliefId>/next_page" with {"current_node": currentNode,
    // "assessment_values": {id: answer, ...}}: "result" as the next node and page.
    [[nodiscard]] QCoro::Task<ReliefResponse> nextPage(const ReliefAnswers& assessmentValues, qint64 currentNode,
                                                       qint64 reliefId) const;

private:
    const ZafiApi& _apiClient;
};

} // namespace zafi
