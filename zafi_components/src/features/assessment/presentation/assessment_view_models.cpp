/*
 * Holds the logic behind the assessment views, from loading the page's record to choosing a value,
 * confirming it and moving on. The models that follow a provider share one pattern: watch()
 * subscribes, and the listener copies what arrives into members and then signals. Choices in the
 * input views leave through valueChosen; press() of the content model starts the confirmation, and
 * a status that turns to success pushes the completion dialog. valuesForView writes the maps whose
 * "value", "image" and "description" keys the input models read back through fieldAt.
 */
#include "zafi_components/src/features/assessment/presentation/assessment_view_models.h"

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/features/assessment/application/next_assessment.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/theme/theme_providers.h"
#include "zafi_components/src/utils/styled_text.h"

#include <cmath>

namespace zafi {

QString inputTypeName(AssessmentType type)
{
    switch (type) {
    case AssessmentType::dropdown: return QStringLiteral("dropdown");
    case AssessmentType::videoSlider: return QStringLiteral("videoSlider");
    case AssessmentType::multipleChoice: return QStringLiteral("multipleChoice");
    case AssessmentType::discreteSlider: return QStringLiteral("discreteSlider");
    }
    // Gives a null string for a value outside the enumerators.
    return {};
}

// Builds one map per value, in list order. The key names are a contract with fieldAt and its
// callers, where a misspelt key yields an empty text and no error.
QVariantList valuesForView(const QList<AvailableAssessmentValue>& values)
{
    QVariantList out;
    out.reserve(values.size());
    for (const AvailableAssessmentValue& v : values)
        out.append(QVariantMap{{QStringLiteral("id"), int(v.id)},
                               {QStringLiteral("value"), v.value},
                               {QStringLiteral("description"), v.description},
                               {QStringLiteral("image"), v.assessmentValueImage}});
    return out;
}

QString assessmentHeaderText(const Assessment& assessment)
{
    return assessment.assessmentVideo.isEmpty() ? QStringLiteral("Question ") : assessment.label.toUpper();
}

// Copies the answers one by one, keyed by assessment id: a text stays a text, an object of sides
// becomes a nested map, and other kinds are skipped.
QVariantMap answerMapForView(const json::object& values)
{
    QVariantMap map;
    for (const auto& [key, answer] : values) {
        const QString id = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (answer.is_string()) {
            map.insert(id, toQString(answer.get_string()));
        } else if (answer.is_object()) {
            QVariantMap sides;
            // The key of a side stays even when its value is not a string; the text is then empty.
            for (const auto& [side, text] : answer.get_object())
                sides.insert(QString::fromUtf8(side.data(), qsizetype(side.size())),
                             text.is_string() ? toQString(text.get_string()) : QString());
            map.insert(id, sides);
        }
    }
    return map;
}

// ---- AssessmentModel

void AssessmentModel::setAssessment(const QVariant& assessment)
{
    // A variant that holds nothing convertible, such as an undefined QML value, leaves the current
    // assessment as it is.
    if (assessment.canConvert<Assessment>())
        setAssessment(assessment.value<Assessment>());
}

void AssessmentModel::setAssessment(const Assessment& assessment)
{
    // Equality alone would swallow a first assessment that equals the default-constructed one,
    // hence the flag.
    if (_hasAssessment && assessment == _assessment)
        return;
    _assessment = assessment;
    _hasAssessment = true;
    emit assessmentChanged();
    // Before attaching there is no subscription to renew; attaching is left to start the first
    // one.
    if (isAttached())
        assessmentSet();
}

QString AssessmentModel::directions() const
{
    return hasVideo() ? _assessment.answeringDirections : _assessment.assessmentQuestion;
}

// ---- AssessmentPageModel

void AssessmentPageModel::setAssessmentId(int id)
{
    // Setting the same id again keeps the running subscription and emits nothing.
    if (id == _assessmentId)
        return;
    _assessmentId = id;
    emit assessmentIdChanged();
    if (isAttached())
        watch();
}

void AssessmentPageModel::watch()
{
    _subscription = container().listen(
        getAssessmentProvider(_assessmentId),
        [this](const state::AsyncValue<Assessment>& v) {
            // The record is replaced in the data state alone, so while loading or after an error
            // _assessment keeps what was loaded last. The status has to be read along with it.
            switch (v.status()) {
            case state::AsyncStatus::Loading: _status = QStringLiteral("loading"); break;
            case state::AsyncStatus::Error: _status = QStringLiteral("error"); break;
            case state::AsyncStatus::Data:
                _status = QStringLiteral("data");
                _assessment = QVariant::fromValue(v.value());
                break;
            }
            emit changed();
        },
        true);
}

// ---- AssessmentContentModel

AssessmentContentModel::AssessmentContentModel(QObject* parent) : AssessmentModel(parent), _infoTimer(new PageTimer(this))
{
    // The timer is configured here but started in firstFrameShown, and its trigger runs the same
    // openInfo as the info button.
    _infoTimer->setInterval(kInfoSheetDelayMs);
    connect(_infoTimer, &PageTimer::triggered, this, &AssessmentContentModel::openInfo);
}

void AssessmentContentModel::watch()
{
    const Assessment a = assessment();
    // Drops the answers held for an earlier assessment before the new state is listened to.
    _state = AssessmentInputState{.assessment = a};
    _input = container().listen(
        assessmentInputProvider(a),
        [this](const AssessmentInputState& s) {
            _state = s;
            emit changed();
        },
        true);
    // A second subscription on the status alone, because this one needs the previous value:
    // inProgress to success pushes the dialog, while success to success does not.
    _status = container().listen(assessmentInputProvider(a).select(&AssessmentInputState::status),
                                 [this](FormSubmissionStatus previous, FormSubmissionStatus next) {
                                     if (next == FormSubmissionStatus::success && previous != next)
                                         navigator().push(AssessmentCompleteDialog::route(assessmentVariant()));
                                 });
    // The theme listeners store nothing; they emit changed so that questionText is read again with
    // the new fonts and colours.
    _textTheme = container().listen(textThemeNotifierProvider, [this] { emit changed(); });
    _colors = container().listen(colorThemeNotifierProvider, [this] { emit changed(); });
}

QString AssessmentContentModel::questionText() const
{
    if (!isAttached())
        return {};
    const TextStyle heading = container().read(textThemeNotifierProvider).headlineMedium;
    const ColorTheme colors = container().read(colorThemeNotifierProvider);
    const Assessment& a = assessment();
    // An assessment without a question text shows its label instead.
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
    // inProgress() blocks a second press while the first submission is under way; after a failure
    // the press goes through again.
    if (!isAttached() || !_state.isValid() || inProgress())
        return;
    // With a custom action the answer goes to the view's handler and the notifier is not asked to
    // confirm.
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
    // Uses up the single automatic opening, with or without a video.
    _firstFrameSeen = true;
    if (hasVideo())
        _infoTimer->start();
}

void AssessmentContentModel::openInfo()
{
    // Whoever calls, the pending automatic opening ends here, so the button and the timer do not
    // both open the sheet.
    _infoTimer->stop();
    if (!isAttached() || _infoTimer->pageLeft())
        return;
    // The name of the topmost route tells whether the sheet is open already; pushing again would
    // stack a second one on it.
    if (const Route* top = navigator().top(); top && top->name == QLatin1String("assessment-info"))
        return;
    navigator().push(AssessmentInfoDialog::route(assessmentVariant()));
}

// ---- AssessmentCompleteDialogModel

void AssessmentCompleteDialogModel::attached()
{
    const bool onlyThis =
        container().read(moduleKeysManagerProvider.select(&ModuleKeys::startingPage)) == QLatin1String("assessment");
    // The signal is held back when the value stays the same, so the buttons are not evaluated
    // again for nothing.
    if (onlyThis != _allDoneOnly) {
        _allDoneOnly = onlyThis;
        emit allDoneOnlyChanged();
    }
}

void AssessmentCompleteDialogModel::allDone()
{
    if (isAttached())
        exitSDK(container());
}

void AssessmentCompleteDialogModel::seeAllAssessments()
{
    if (isAttached())
        navigator().popUntil(AssessmentsPage::route().name);
}

// ---- NextAssessmentButtonModel

void NextAssessmentButtonModel::setAssessmentId(int id)
{
    if (id == _assessmentId)
        return;
    _assessmentId = id;
    emit assessmentIdChanged();
    if (isAttached())
        watch();
}

// Follows the id that comes next for the current assessment. _next is empty while there is none,
// and press() then does nothing.
void NextAssessmentButtonModel::watch()
{
    _subscription = container().listen(
        nextAssessmentIdProvider(_assessmentId),
        [this](const std::optional<qint64>& next) {
            _next = next;
            emit availableChanged();
        },
        true);
}

void NextAssessmentButtonModel::press()
{
    if (!isAttached() || !_next)
        return;
    // Taken into a local before counting and navigating, so an update of _next by the listener in
    // the meantime does not change the target.
    const int next = int(*_next);
    container().notifier(usageDataManagerProvider).incrementAssessmentsStarted();
    Navigator& nav = navigator();
    // A dialog on top is popped first, so that replace acts on what lies under it: from page and
    // dialog, first the page is left, then the next assessment takes its place.
    if (const Route* top = nav.top(); top && top->isDialog)
        nav.pop();
    nav.replace(AssessmentPage::route(next));
}

// ---- input views

void AssessmentValuesModel::setValues(const QVariantList& values)
{
    if (values == _values)
        return;
    _values = values;
    // valuesChanged goes out before the valuesSet hook, so a subclass that adjusts its selection
    // there does so after the views have heard of the new list.
    emit valuesChanged();
    valuesSet();
}

// An index outside the list and a missing key both give an invalid QVariant, whose toString() is
// empty, so callers need no range check of their own.
QVariant AssessmentValuesModel::fieldAt(int index, const char* field) const
{
    if (index < 0 || index >= _values.size())
        return {};
    return _values.at(index).toMap().value(QLatin1String(field));
}

QString AssessmentValuesModel::valueAt(int index) const
{
    return fieldAt(index, "value").toString();
}

void DropDownValuesModel::expansion(int index, bool isExpanded)
{
    // Collapsing an entry is not a choice and leaves the selection as it was.
    if (!isExpanded || index < 0 || index >= count())
        return;
    if (_selected != index) {
        _selected = index;
        emit selectedIndexChanged();
    }
    // Sent even when the same entry is expanded again, unlike selectedIndexChanged.
    emit valueChosen(valueAt(index));
}

void MultipleChoiceValuesModel::setSelectedValue(const QString& value)
{
    if (value == _selected)
        return;
    _selected = value;
    emit selectedValueChanged();
}

// Marks the value through setSelectedValue, which is silent for a repeated one, and then reports
// it in either case.
void MultipleChoiceValuesModel::choose(int index)
{
    if (index < 0 || index >= count())
        return;
    const QString value = valueAt(index);
    setSelectedValue(value);
    emit valueChosen(value);
}

// Positions count from 1 and list indexes from 0, and a position between two stops belongs to the
// lower one: 2.7 is cut to 2 and gives index 1. A position below 1 gives a negative index, for
// which fieldAt returns nothing and the image and description are empty.
int DiscreteSliderValuesModel::shownIndex() const
{
    return int(std::trunc(_position)) - 1;
}
QString DiscreteSliderValuesModel::image() const
{
    return fieldAt(shownIndex(), "image").toString();
}
QString DiscreteSliderValuesModel::description() const
{
    return fieldAt(shownIndex(), "description").toString();
}

void DiscreteSliderValuesModel::dragCompleted(double value)
{
    // An empty list must leave here, because std::clamp requires its lower bound not to exceed the
    // upper, and 1.0 to 0.0 would break that.
    if (count() == 0)
        return;
    // With 5 values, 5.8 becomes 5.0 and index 4, and 0.4 becomes 1.0 and index 0. Within the
    // range the fraction is kept, so _position is not rounded to a stop.
    const double clamped = std::clamp(value, 1.0, double(count()));
    if (clamped != _position) {
        _position = clamped;
        emit positionChanged();
    }
    // Comes after _position is updated, since shownIndex() derives the index from it; a drag that
    // ends where it began still reports its value.
    emit valueChosen(valueAt(shownIndex()));
}

} // namespace zafi
