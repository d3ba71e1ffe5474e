#pragma once
// An assessment series answered as numbered questions, one value each, and submitted in one
// request once every question has an answer.
#include "assessments_repository/src/models/assessment_category.h"
#include "zafi_components/src/features/assessment/application/assessment_input.h"
#include "zafi_state/src/container.h"

#include <QMap>

#include <memory>

namespace zafi {

struct AssessmentSeriesState {
    AssessmentInfo assessmentInfo; // the series' row of the list
    Assessment currentAssessment; // the question now shown
    int totalQuestions = 0;
    int currentNumberQuestion = 1; // counting from 1
    QMap<QString, QString> answers; // assessment id (decimal) -> chosen value
    QString currentAnswerQuestion; // the current question's answer, empty when none
    QList<Assessment> assessmentsSerie; // in question order
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    // Every question has an answer.
    [[nodiscard]] bool isValid() const { return answers.size() == totalQuestions; }
    // The series was found in the list and has at least one question.
    [[nodiscard]] bool hasQuestions() const { return totalQuestions > 0; }
    [[nodiscard]] bool isLastQuestion() const { return currentNumberQuestion == totalQuestions; }
    // The map sent to the backend: one plain value per assessment.
    [[nodiscard]] json::object answersMap() const;

    friend bool operator==(const AssessmentSeriesState& a, const AssessmentSeriesState& b);
};

// The state for a series id, built from the assessment list as it is at that moment (the list is
// read, not watched). An id the list does not hold gives a state without questions.
[[nodiscard]] AssessmentSeriesState initialSeriesState(const QList<AssessmentCategory>& categories, qint64 serieId);

class AssessmentSeries : public state::FamilyNotifier<AssessmentSeriesState, qint64>,
                         public std::enable_shared_from_this<AssessmentSeries> {
public:
    // Stores the value for the current question; null changes nothing.
    void addAnswer(const std::optional<QString>& value);
    // Moves to the next question, keeping every answer; nothing on the last question.
    void setNextAssessment();
    // Moves to the previous question and drops the answer of the one left; nothing on the first.
    void setPreviousAssessment();
    // Sends every answer in one request; success refetches the list and counts the submission,
    // failure keeps the answers for another try.
    QCoro::Task<void> submitAnswers();

protected:
    AssessmentSeriesState build() override;

private:
    static AssessmentSeriesState movedTo(AssessmentSeriesState s, int number);
};

extern const state::Family<state::NotifierProvider<AssessmentSeries>, qint64> assessmentSeriesProvider;

} // namespace zafi
