#pragma once
// The assessment requests of the resource client. Every operation judges the answer itself:
// status 200 with the payload in "result" (404 also for a single assessment), anything else an
// ApiClientError with the uniform message of its subject. Operations copy what they need before
// the request goes out, so the client may be replaced while one is still running.
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_api/src/models/assessments/assessments_dimensions.h"
#include "zafi_api/src/models/assessments/user_asssesment_value.h"
#include "zafi_platform/src/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace zafi {

class ZafiApi;

class AssessmentsResource {
public:
    explicit AssessmentsResource(const ZafiApi& apiClient) : _apiClient(apiClient) { }

    // GET "/api/v1/assessments": "result" as a list of assessments, in the backend's order.
    [[nodiscard]] QCoro::Task<QList<Assessment>> getAssessments() const;
    // GET "/api/v1/assessments/<id>": the assessment; nullopt when the backend answers 404.
    [[nodiscard]] QCoro::Task<std::optional<Assessment>> getAssessment(qint64 id) const;
    // GET "/api/v1/assessments_dimensions": how assessments are grouped.
    [[nodiscard]] QCoro::Task<AssessmentsDimensions> getAssessmenstDimensions() const;
    // GET "/api/v1/assessment_values?user_id=<userId>": the user's earlier answers.
    [[nodiscard]] QCoro::Task<QList<UserAssessmentValue>> getUserAssessmentsValues(const QString& userId) const;
    // POST "/api/v1/assessment_values" with [{"user_id": userId, "assessment_values": values}].
    // `values` maps assessment ids (decimal text) to an answer text or to an object with
    // "left_value" and "right_value". The answer body is not read.
    [[nodiscard]] QCoro::Task<void> submitAssessmentValue(const json::object& values, const QString& userId) const;

private:
    const ZafiApi& _apiClient;
};

} // namespace zafi
