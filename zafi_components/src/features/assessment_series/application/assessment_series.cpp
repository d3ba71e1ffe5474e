/*
 * Holds the progress through one series of questions: the current question, its number and the
 * answers given so far, keyed by assessment id as text. The state is built from the already loaded
 * category list for the series id the provider is given. Each change copies the state, edits the
 * copy and hands it to setState. Submitting turns the answers into a JSON map and writes the
 * submission's status back into the same state.
 */
#include "zafi_components/src/features/assessment_series/application/assessment_series.h"

#include "zafi_components/src/features/assessment/application/answer_submission.h"
#include "zafi_components/src/features/assessments/application/assessments_providers.h"

namespace zafi {

namespace {
QString idText(const Assessment& assessment)
{
    return QString::number(assessment.id);
}
} // namespace

bool operator==(const AssessmentSeriesState& a, const AssessmentSeriesState& b)
{
    // AssessmentInfo's own equality leaves out its assessments; the series' list is compared
    // through assessmentsSerie.
    return a.assessmentInfo == b.assessmentInfo && a.currentAssessment == b.currentAssessment &&
           a.totalQuestions == b.totalQuestions && a.currentNumberQuestion == b.currentNumberQuestion && a.answers == b.answers &&
           a.currentAnswerQuestion == b.currentAnswerQuestion && a.assessmentsSerie == b.assessmentsSerie && a.status == b.status;
}

// Questions without an answer are left out, so the map can be smaller than the series, or empty.
json::object AssessmentSeriesState::answersMap() const
{
    json::object map;
    // In question order, so that the request reads like the series.
    for (const Assessment& assessment : assessmentsSerie) {
        const auto it = answers.constFind(idText(assessment));
        if (it != answers.constEnd())
            map[it.key().toStdString()] = toJsonString(it.value());
    }
    return map;
}

// The first info with a matching serieId wins. Without a match the state stays at its defaults,
// and a match with no assessments leaves currentAssessment at its default.
AssessmentSeriesState initialSeriesState(const QList<AssessmentCategory>& categories, qint64 serieId)
{
    AssessmentSeriesState s;
    for (const AssessmentCategory& category : categories) {
        for (const AssessmentInfo& info : category.assessmentInfos) {
            if (info.serieId == serieId) {
                s.assessmentInfo = info;
                s.assessmentsSerie = info.assessments;
                s.totalQuestions = int(info.assessments.size());
                if (!info.assessments.isEmpty())
                    s.currentAssessment = info.assessments.first();
                return s;
            }
        }
    }
    return s;
}

AssessmentSeriesState AssessmentSeries::build()
{
    state::Ref& r = ref();
    // Read once, and only when a list is alive: the series never starts a fetch of its own.
    QList<AssessmentCategory> categories;
    if (r.container().exists(assessmentsProvider)) {
        const state::AsyncValue<QList<AssessmentCategory>> list = r.read(assessmentsProvider);
        if (list.hasValue())
            categories = list.value();
    }
    return initialSeriesState(categories, arg());
}

// A missing value is ignored, while answering the same question again replaces the earlier answer.
// currentAnswerQuestion mirrors the map's entry for the current question, so both are set
// together.
void AssessmentSeries::addAnswer(const std::optional<QString>& value)
{
    if (!value || !state().hasQuestions())
        return;
    AssessmentSeriesState next = state();
    next.answers.insert(idText(next.currentAssessment), *value);
    next.currentAnswerQuestion = *value;
    setState(std::move(next));
}

// number counts from 1, so question 3 is at index 2. Callers must keep it between 1 and the list's
// size, as at() does no recovery. An unanswered question gets an empty currentAnswerQuestion.
AssessmentSeriesState AssessmentSeries::movedTo(AssessmentSeriesState s, int number)
{
    s.currentAssessment = s.assessmentsSerie.at(number - 1);
    s.currentNumberQuestion = number;
    s.currentAnswerQuestion = s.answers.value(idText(s.currentAssessment));
    return s;
}

void AssessmentSeries::setNextAssessment()
{
    const int n = state().currentNumberQuestion;
    // On question 5 of 5, 6 > 5 and the state stays as it is. Whether the current question has
    // been answered is not checked here.
    if (n + 1 > state().totalQuestions)
        return;
    setState(movedTo(state(), n + 1));
}

void AssessmentSeries::setPreviousAssessment()
{
    const int n = state().currentNumberQuestion;
    if (n - 1 <= 0)
        return;
    AssessmentSeriesState next = state();
    // Going back drops the answer of the question being left, so it comes up unanswered next time;
    // the answer of the question returned to is kept and restored by movedTo.
    if (!next.currentAnswerQuestion.isEmpty())
        next.answers.remove(idText(next.currentAssessment));
    setState(movedTo(std::move(next), n - 1));
}

QCoro::Task<void> AssessmentSeries::submitAnswers()
{
    // Keeps the notifier alive until the submission ends, because the status callback uses this
    // after the coroutine has suspended.
    const std::shared_ptr<AssessmentSeries> self = shared_from_this();
    json::object values = state().answersMap();
    QCoro::Task<void> submitting = submitWithStatus(ref(), std::move(values), [this](FormSubmissionStatus status) {
        // Starts from the state at the time of the call, so answers or moves made during the
        // submission are not overwritten.
        AssessmentSeriesState next = state();
        next.status = status;
        setState(std::move(next));
    });
    co_await std::move(submitting);
}

const state::Family<state::NotifierProvider<AssessmentSeries>, qint64> assessmentSeriesProvider =
    state::NotifierProvider<AssessmentSeries>::autoDisposeFamily("assessmentSeriesProvider");

} // namespace zafi
