#pragma once
// The state of one assessment while the user answers it, and the submission of the answer.
// A one-sided assessment asks for one value; a two-sided one for the left value, then the right
// one, and both are sent together.
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_components/src/features/assessment/domain/form_submission_status.h"
#include "zafi_platform/src/json.h"
#include "zafi_state/src/container.h"

#include <QMetaType>
#include <QStringList>

#include <memory>

namespace zafi {

struct AssessmentInputState {
    Assessment assessment;
    // One value per side chosen so far: element 0 the left (or only) side, element 1 the right.
    QStringList answers;
    // The value chosen for the side now shown; empty while none is chosen.
    QString answer;
    FormSubmissionStatus status = FormSubmissionStatus::initial;

    friend bool operator==(const AssessmentInputState&, const AssessmentInputState&) = default;

    // A value is chosen for the side now shown.
    [[nodiscard]] bool isValid() const { return !answer.isEmpty(); }
    // What the backend takes: {"<id>": answer} or {"<id>": {"left_value": l, "right_value": r}};
    // empty unless one or two answers are held.
    [[nodiscard]] json::object mapValues() const;
    // Past the left side of a two-sided assessment.
    [[nodiscard]] bool onRightSide() const { return assessment.isBilateral && answers.size() == 2; }
    // "", "Left" or "Right".
    [[nodiscard]] QString sideWord() const;
    // "Confirm", "Confirm Side" or "Confirm Values".
    [[nodiscard]] QString confirmText() const;
    // The input view's identity: "assesment", "assesment-left" or "assesment-right". A new key
    // gives the input view a fresh state.
    [[nodiscard]] QString inputKey() const;
};

// {"<id>": value} for a one-sided answer.
[[nodiscard]] json::object singleAnswerMap(qint64 assessmentId, const QString& value);
// {"<id>": {"left_value": left, "right_value": right}}.
[[nodiscard]] json::object sidesAnswerMap(qint64 assessmentId, const QString& left, const QString& right);

// One state per assessment (looked up by the assessment value), discarded when no view watches
// it. Operations that submit keep the notifier alive until the submission has ended.
class AssessmentInput : public state::FamilyNotifier<AssessmentInputState, Assessment>,
                        public std::enable_shared_from_this<AssessmentInput> {
public:
    // Records the value chosen in the input view for the side now shown; null changes nothing.
    void addAnswer(const std::optional<QString>& value);
    // One-sided: submits the answer. Two-sided: the first call moves on to the right side (no
    // request), the second submits both sides.
    QCoro::Task<void> confirmAnswer();
    // Sends `values` for the current user; ends in success (the list is refetched and the
    // submission counted) or failure (answers kept, a new confirm sends them again).
    QCoro::Task<void> submitAnswers(json::object values);

protected:
    AssessmentInputState build() override;
};

extern const state::Family<state::NotifierProvider<AssessmentInput>, Assessment> assessmentInputProvider;

// The assessment with this id, fetched when first watched and discarded when unused; its error
// is the repository's GetAssessmentFailure (also for an unknown id).
extern const state::Family<state::AsyncProvider<Assessment>, qint64> getAssessmentProvider;

} // namespace zafi

Q_DECLARE_METATYPE(zafi::Assessment)
