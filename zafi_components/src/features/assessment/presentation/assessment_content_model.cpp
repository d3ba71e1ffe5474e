/*
 * Ties one assessment's input state to its view and to the dialogs around it. Choices and confirms
 * go to the notifier; its new states come back through the subscriptions made in watch, are kept
 * in _state and announced with changed, and the getters read that copy. A change to success opens
 * the completion dialog, and a timer or the info button opens the info sheet.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_content_model.h"

#include "zafi_components/src/features/assessment/presentation/assessment_for_view.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/theme/theme_providers.h"
#include "zafi_components/src/theme/styled_text.h"

namespace zafi {

AssessmentContentModel::AssessmentContentModel(QObject* parent) : AssessmentModel(parent), _infoTimer(new PageTimer(this))
{
    _infoTimer->setInterval(kInfoSheetDelayMs);
    connect(_infoTimer, &PageTimer::triggered, this, &AssessmentContentModel::openInfo);
}

// Runs on attaching and again for a new assessment set while attached; the assignments then
// replace the subscriptions to the earlier one.
void AssessmentContentModel::watch()
{
    const Assessment a = assessment();
    _state = AssessmentInputState{.assessment = a};
    _input = container().listen(
        assessmentInputProvider(a),
        [this](const AssessmentInputState& s) {
            _state = s;
            emit changed();
        },
        true);
    _status =
        container().listen(assessmentInputProvider(a).select(&AssessmentInputState::status),
                           [this](FormSubmissionStatus previous, FormSubmissionStatus next) {
                               // Only the step into success opens the dialog; a later change of
                               // the answer alone leaves the status as it was and pushes nothing.
                               if (next == FormSubmissionStatus::success && previous != next)
                                   navigator().push(AssessmentCompleteDialog::route(QVariant::fromValue(assessmentValue())));
                           });
    _textTheme = container().listen(textThemeNotifierProvider, [this] { emit changed(); });
    _colors = container().listen(colorThemeNotifierProvider, [this] { emit changed(); });
}

AssessmentContentModel::Status AssessmentContentModel::status() const
{
    switch (_state.status) {
    case FormSubmissionStatus::initial: return Initial;
    case FormSubmissionStatus::inProgress: return InProgress;
    case FormSubmissionStatus::success: return Success;
    case FormSubmissionStatus::failure: return Failure;
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when an enumerator is added.
    return Initial;
}

QString AssessmentContentModel::questionText() const
{
    if (!isAttached())
        return {};
    const TextStyle heading = container().read(textThemeNotifierProvider).headlineMedium;
    const ColorTheme colors = container().read(colorThemeNotifierProvider);
    const Assessment& a = assessment();
    const QString text = a.assessmentQuestion.isEmpty() ? a.label : a.assessmentQuestion;
    return toRichText(generateListText(_state.sideWord(), a.isBilateral, heading.withColor(colors.zafiBlack),
                                       heading.withColor(colors.assessments), text));
}

void AssessmentContentModel::addAnswer(const QString& value)
{
    if (isAttached())
        container().notifier(assessmentInputProvider(assessment())).addAnswer(value);
}

void AssessmentContentModel::press()
{
    // submitWithStatus reports inProgress at once, so this check turns away a second tap while the
    // request runs.
    if (!isAttached() || !_state.isValid() || inProgress())
        return;
    if (_hasCustomAction) {
        emit customAction(answerMapForView(_state.mapValues()));
        return;
    }
    // Runs on by itself; the state reports how it ends.
    [[maybe_unused]] QCoro::Task<void> confirming = container().notifier(assessmentInputProvider(assessment())).confirmAnswer();
}

void AssessmentContentModel::firstFrameShown()
{
    if (_firstFrameSeen)
        return;
    // Set even without a video and never reset: an assessment set later on this model does not
    // start the timer.
    _firstFrameSeen = true;
    if (hasVideo())
        _infoTimer->start();
}

void AssessmentContentModel::openInfo()
{
    // Stopping first means that a tap on the button within the 700 ms leaves no second opening
    // pending.
    _infoTimer->stop();
    if (!isAttached() || _infoTimer->pageLeft())
        return;
    if (const Route* top = navigator().top(); top && top->name == QLatin1String("assessment-info"))
        return;
    navigator().push(AssessmentInfoDialog::route(QVariant::fromValue(assessmentValue())));
}

} // namespace zafi
