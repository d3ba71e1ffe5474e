#pragma once
// What the assessment screens need from the backend: the list of categories with their series
// and single assessments marked complete or not, one assessment, and the submission of answers.
// Backend failures (ApiClientError) become the operation's own failure type, carrying the
// replaced error as its nested exception; transport errors pass through unchanged.
#include "assessments_repository/src/models/assessment_category.h"
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_platform/src/json.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>

namespace zafi {

class ZafiApi;

struct GetAssessmentsFailure : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "GetAssessmentsFailure"; }
};
struct GetAssessmentCategoriesFailure : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "GetAssessmentCategoriesFailure"; }
};
struct GetAssessmentFailure : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "GetAssessmentFailure"; }
};
struct SubmitAssessmentValue : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "SubmitAssessmentValue"; }
};

// A cheap value: copies share the one client. Every operation keeps the client it started with
// until it ends, also when the module keys replace it meanwhile, and may outlive the repository
// it was called on.
class AssessmentsRepository {
public:
    explicit AssessmentsRepository(std::shared_ptr<const ZafiApi> apiClient) : _apiClient(std::move(apiClient)) { }

    // The assessments in the backend's order, each with hasUserData set when the user has
    // answered it. Two requests: assessments, then the user's values. GetAssessmentsFailure.
    [[nodiscard]] QCoro::Task<QList<Assessment>> getAssessments(QString userId) const;

    // The assessment list: four requests one after the other (assessments, values,
    // dimensions, values again). GetAssessmentsFailure when one of the first two fails,
    // GetAssessmentCategoriesFailure when a later one does.
    [[nodiscard]] QCoro::Task<QList<AssessmentCategory>> getAssessmentCategories(QString userId) const;

    // GetAssessmentFailure also when the backend knows no such assessment (404).
    [[nodiscard]] QCoro::Task<Assessment> getAssessment(qint64 id) const;

    // Posts the answers (assessment id as decimal text -> answer text, or an object with
    // "left_value" and "right_value"). SubmitAssessmentValue.
    [[nodiscard]] QCoro::Task<void> submitAssessmentValue(QString userId, json::object values) const;

    [[nodiscard]] const std::shared_ptr<const ZafiApi>& apiClient() const noexcept { return _apiClient; }
    friend bool operator==(const AssessmentsRepository&, const AssessmentsRepository&) = default;

private:
    std::shared_ptr<const ZafiApi> _apiClient;
};

} // namespace zafi
