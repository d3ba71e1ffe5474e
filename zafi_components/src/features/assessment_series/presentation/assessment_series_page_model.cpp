/*
 * Mirrors one series' state into properties for QML and turns the page's buttons into calls on the
 * series notifier or the navigator. Data runs in a circle: an action changes the notifier, the
 * subscription made in watch() copies the new state into _state, and changed() makes the bindings
 * read it again. A second subscription follows the submission status alone and opens the
 * completion dialog. Actions do nothing until the model is attached.
 */
#include "zafi_components/src/features/assessment_series/presentation/assessment_series_page_model.h"

#include "zafi_components/src/common_widgets/dialog_results.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

namespace zafi {

void AssessmentSeriesPageModel::setSerieId(int id)
{
    setWatched(_serieId, id, &AssessmentSeriesPageModel::serieIdChanged, &AssessmentSeriesPageModel::watch);
}

void AssessmentSeriesPageModel::attached()
{
    watch();
    // The signal carries the name of the dialog that closed, so results of other dialogs are
    // filtered out here.
    connect(&DialogResults::of(navigator()), &DialogResults::closed, this, [this](const QString& name, const QVariant& result) {
        if (name == kLeaveDialog)
            leaveDialogClosed(result);
    });
}

void AssessmentSeriesPageModel::watch()
{
    _series = container().listen(
        assessmentSeriesProvider(_serieId),
        [this](const AssessmentSeriesState& s) {
            // State and values are replaced before changed() is emitted, because the getters read
            // _state and would otherwise return the previous question.
            _state = s;
            _values.setValues(s.currentAssessment.availableAssessmentValues);
            emit changed();
        },
        true);
    _status = container().listen(assessmentSeriesProvider(_serieId).select(&AssessmentSeriesState::status),
                                 [this](FormSubmissionStatus previous, FormSubmissionStatus next) {
                                     // Only the step into success opens the dialog; success
                                     // followed by success does not push it again.
                                     if (next != FormSubmissionStatus::success || previous == next)
                                         return;
                                     const AssessmentInfo& info = _state.assessmentInfo;
                                     navigator().push(AssessmentSeriesCompleteDialog::route(info.name, info.thumbnailUrl));
                                 });
}

AssessmentSeries* AssessmentSeriesPageModel::notifier()
{
    return isAttached() ? &container().notifier(assessmentSeriesProvider(_serieId)) : nullptr;
}

QString AssessmentSeriesPageModel::titleText() const
{
    return tr("Question %1/%2").arg(_state.currentNumberQuestion).arg(_state.totalQuestions).toUpper();
}

QString AssessmentSeriesPageModel::buttonText() const
{
    return _state.isLastQuestion() ? tr("Complete") : tr("Continue");
}

void AssessmentSeriesPageModel::addAnswer(const QString& value)
{
    if (AssessmentSeries* n = notifier())
        n->addAnswer(value);
}

void AssessmentSeriesPageModel::press()
{
    AssessmentSeries* n = notifier();
    if (!n || inProgress())
        return;
    // The count of answers decides, not the position: going back from question 3 of 3 drops its
    // answer, so a press on question 2 moves forward instead of submitting.
    if (_state.isValid()) {
        // Not awaited: a QCoro task runs on after its handle is destroyed, and the outcome arrives
        // through the subscriptions.
        [[maybe_unused]] QCoro::Task<void> submitting = n->submitAnswers();
    } else {
        n->setNextAssessment();
    }
}

void AssessmentSeriesPageModel::back()
{
    if (!isAttached())
        return;
    if (_state.currentNumberQuestion <= 1)
        navigator().pop();
    else if (AssessmentSeries* n = notifier())
        n->setPreviousAssessment();
}

void AssessmentSeriesPageModel::close()
{
    if (!isAttached())
        return;
    navigator().push(ZafiAlertDialog::route(kLeaveDialog, tr("Leave without finishing?"),
                                            tr("If you leave now, your responses won't be saved."), tr("Stay and Finish"),
                                            tr("Leave Anyway"), QColor()));
}

// The close button's false converts to the text "false", so it keeps the page open just as
// "confirm" does.
void AssessmentSeriesPageModel::leaveDialogClosed(const QVariant& result)
{
    // The dialog has closed itself; leaving closes the page too.
    if (isAttached() && result.toString() == QLatin1String("cancel"))
        navigator().pop();
}

} // namespace zafi
