#include "zafi_components/src/features/assessment_series/application/assessment_series.h"

#include "zafi_components/src/features/assessments/application/assessments_providers.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/services/request_envelope.h"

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

void AssessmentSeries::addAnswer(const std::optional<QString>& value)
{
    if (!value || !state().hasQuestions())
        return;
    AssessmentSeriesState next = state();
    next.answers.insert(idText(next.currentAssessment), *value);
    next.currentAnswerQuestion = *value;
    setState(std::move(next));
}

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
    if (!next.currentAnswerQuestion.isEmpty())
        next.answers.remove(idText(next.currentAssessment));
    setState(movedTo(std::move(next), n - 1));
}

QCoro::Task<void> AssessmentSeries::submitAnswers()
{
    const std::shared_ptr<AssessmentSeries> self = shared_from_this();
    AssessmentSeriesState pending = state();
    pending.status = FormSubmissionStatus::inProgress;
    json::object values = pending.answersMap();
    setState(pending);

    state::Container* container = &ref().container();
    const state::LifeToken::Guard containerLife = ref().container().lifeGuard();
    QCoro::Task<bool> sending = sendAnswers(ref(), std::move(values));
    const bool accepted = co_await std::move(sending);
    if (!containerLife.alive())
        co_return;
    try {
        if (!accepted) {
            if (ref().mounted()) {
                AssessmentSeriesState failed = state();
                failed.status = FormSubmissionStatus::failure;
                setState(std::move(failed));
            }
            co_return;
        }
        if (ref().mounted()) {
            AssessmentSeriesState done = state();
            done.status = FormSubmissionStatus::success;
            setState(std::move(done));
        }
        recordSubmission(*container);
    } catch (...) {
        qCWarning(lcComponents, "after the answers were accepted: %s", qPrintable(failureText(std::current_exception())));
        if (ref().mounted()) {
            AssessmentSeriesState failed = state();
            failed.status = FormSubmissionStatus::failure;
            setState(std::move(failed));
        }
    }
}

const state::Family<state::NotifierProvider<AssessmentSeries>, qint64> assessmentSeriesProvider =
    state::NotifierProvider<AssessmentSeries>::autoDisposeFamily("assessmentSeriesProvider");

} // namespace zafi
