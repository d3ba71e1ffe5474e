/*
 * Collects the answer to one assessment and sends it. Answers gather in a list whose length
 * doubles as the step: none or one entry while the left or only side is shown, two once
 * confirmAnswer has moved a two-sided assessment to the right. The side word, button text and view
 * key follow from that length. The confirm that ends the answering builds the JSON map and passes
 * it to submitWithStatus, whose reports land in the same state.
 */
#include "zafi_components/src/features/assessment/application/assessment_input.h"

#include "zafi_components/src/features/assessment/application/answer_submission.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/platform_providers.h"

namespace zafi {

json::object singleAnswerMap(qint64 assessmentId, const QString& value)
{
    json::object map;
    map[QByteArray::number(assessmentId).toStdString()] = toJsonString(value);
    return map;
}

json::object sidesAnswerMap(qint64 assessmentId, const QString& left, const QString& right)
{
    json::object sides;
    sides["left_value"] = toJsonString(left);
    sides["right_value"] = toJsonString(right);
    json::object map;
    map[QByteArray::number(assessmentId).toStdString()] = std::move(sides);
    return map;
}

// The list's length picks the shape, not isBilateral: for id 12, ["3"] gives {"12": "3"} and ["3",
// "4"] gives {"12": {"left_value": "3", "right_value": "4"}}.
json::object AssessmentInputState::mapValues() const
{
    if (answers.size() == 2)
        return sidesAnswerMap(assessment.id, answers.at(0), answers.at(1));
    if (answers.size() == 1)
        return singleAnswerMap(assessment.id, answers.at(0));
    return {};
}

QString AssessmentInputState::sideWord() const
{
    if (!assessment.isBilateral)
        return {};
    return onRightSide() ? QCoreApplication::translate("AssessmentInput", "Right")
                         : QCoreApplication::translate("AssessmentInput", "Left");
}

QString AssessmentInputState::confirmText() const
{
    if (!assessment.isBilateral)
        return QCoreApplication::translate("AssessmentInput", "Confirm");
    return onRightSide() ? QCoreApplication::translate("AssessmentInput", "Confirm Values")
                         : QCoreApplication::translate("AssessmentInput", "Confirm Side");
}

QString AssessmentInputState::inputKey() const
{
    if (!assessment.isBilateral)
        return QStringLiteral("assesment");
    return onRightSide() ? QStringLiteral("assesment-right") : QStringLiteral("assesment-left");
}

AssessmentInputState AssessmentInput::build()
{
    return AssessmentInputState{.assessment = arg()};
}

void AssessmentInput::addAnswer(const std::optional<QString>& value)
{
    if (!value)
        return;
    AssessmentInputState next = state();
    QStringList& answers = next.answers;
    // Choosing again overwrites the current side's entry. Two-sided: "3" then "4" leaves ["4"];
    // after a confirm the list is ["4", ""], and "2" makes it ["4", "2"].
    if (answers.isEmpty())
        answers.append(*value);
    else if (!next.assessment.isBilateral || answers.size() == 1)
        answers[0] = *value;
    else if (answers.size() == 2)
        answers[1] = *value;
    else
        return;
    next.answer = *value;
    setState(std::move(next));
}

QCoro::Task<void> AssessmentInput::confirmAnswer()
{
    const AssessmentInputState current = state();
    if (!current.assessment.isBilateral) {
        if (current.answers.isEmpty())
            co_return;
        json::object values = singleAnswerMap(current.assessment.id, current.answers.first());
        co_await submitAnswers(std::move(values));
        co_return;
    }
    if (current.answers.size() == 1) {
        AssessmentInputState next = current;
        // The empty entry is the right side's place: it brings the length to two, which turns
        // onRightSide true and changes inputKey. Clearing answer makes isValid false until a right
        // value is chosen.
        next.answers.append(QString());
        next.answer = QString();
        setState(std::move(next));
        co_return;
    }
    // Callers check isValid first, as AssessmentContentModel::press does; both values are sent as
    // held.
    if (current.answers.size() == 2) {
        json::object values = sidesAnswerMap(current.assessment.id, current.answers.at(0), current.answers.at(1));
        co_await submitAnswers(std::move(values));
    }
}

QCoro::Task<void> AssessmentInput::submitAnswers(json::object values)
{
    // The page may close while the request runs: this notifier then stays alive until the end,
    // with a Ref that no longer reaches the container.
    const std::shared_ptr<AssessmentInput> self = shared_from_this();
    // Each report copies the state as it is at that moment and changes only the status, so the
    // answers stay in place for another confirm.
    QCoro::Task<void> submitting = submitWithStatus(ref(), std::move(values), [this](FormSubmissionStatus status) {
        AssessmentInputState next = state();
        next.status = status;
        setState(std::move(next));
    });
    co_await std::move(submitting);
}

const state::Family<state::NotifierProvider<AssessmentInput>, Assessment> assessmentInputProvider =
    state::NotifierProvider<AssessmentInput>::autoDisposeFamily("assessmentInputProvider");

namespace {
QCoro::Task<Assessment> fetchAssessment(state::Ref& ref, const qint64& id)
{
    return ref.read(assessmentsRepositoryProvider).getAssessment(id);
}
} // namespace

const state::Family<state::AsyncProvider<Assessment>, qint64> getAssessmentProvider =
    state::AsyncProvider<Assessment>::autoDisposeFamily<qint64>("getAssessmentProvider", fetchAssessment);

} // namespace zafi
