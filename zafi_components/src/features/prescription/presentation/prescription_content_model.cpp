/*
 * Feeds one prescribed exercise to the timed exercise engine and decides where the user goes from
 * it. attached copies the exercise and position set by QML into _exercise and _index, and the
 * content and both moves build on these copies. The navigation providers are asked with that id
 * and index: moving on pushes a preview on top of the player, while going back replaces the
 * player's page.
 */
#include "zafi_components/src/features/prescription/presentation/prescription_content_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/prescription/application/prescription_navigation.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"

#include <limits>

namespace zafi {

namespace {
// The player's route takes the id as an int, while the exercise holds a qint64. An id such as
// 2147483648 would turn into a different number in the cast.
bool fitsRoute(qint64 id)
{
    return id >= std::numeric_limits<int>::min() && id <= std::numeric_limits<int>::max();
}
} // namespace

PrescriptionContentModel::PrescriptionContentModel(QObject* parent) : TimedExerciseModel(parent) { }

// Left to the base destructor, this would come too late: virtual calls no longer reach this class
// by then, and its members are gone.
PrescriptionContentModel::~PrescriptionContentModel()
{
    // Before this part goes: the engine's actions call into it.
    leave();
}

void PrescriptionContentModel::attached()
{
    if (_exerciseValue.exercise)
        _exercise = *_exerciseValue.exercise;
    else
        qCWarning(lcComponents) << "prescription player without a prescribed exercise";
    // 0 is a real position, the first, so a negative value stands for none.
    _index = _indexValue >= 0 ? std::optional(_indexValue) : std::nullopt;
    // Read once: the player at position 0, or without a position, has no back action.
    _canGoBack = container().read(previousPrescriptionProvider({_exercise.id, _index})).previousIndex.has_value();
    // The members are filled before the base class takes over, because content() and
    // hasBackAction() read them.
    emit prescriptionChanged();
    TimedExerciseModel::attached();
}

TimedExerciseContent PrescriptionContentModel::content() const
{
    QStringList labels;
    for (const api::ExerciseCue& cue : _exercise.exerciseCues)
        labels.append(cue.label);
    // A negative duration becomes 0 and a huge one stops at 1073741823, so the cast to int below
    // cannot overflow; 45 stays 45.
    const auto length = std::clamp<qint64>(_exercise.recommendedDuration, 0, std::numeric_limits<int>::max() / 2);
    // A cached file has only a path, and fromLocalFile turns it into a file URL; QUrl(_file) would
    // have no scheme.
    return TimedExerciseContent{.video = _file.isEmpty() ? QUrl(_exercise.exerciseVideo) : QUrl::fromLocalFile(_file),
                                .nameAudio = QUrl(_exercise.exerciseAudioName),
                                .formTipsAudio = QUrl(_exercise.exerciseAudioCue),
                                .lengthSeconds = int(length),
                                .instructions = labels,
                                .title = _exercise.name,
                                .artist = tr("Prescription"),
                                .art = QUrl(_exercise.exerciseImage)};
}

void PrescriptionContentModel::endAction()
{
    if (!isAttached())
        return;
    // A null or unset action is not callable and leads to the preview. A callable one replaces the
    // preview even when it fails: the error is logged and the player stays without a dialog.
    if (_customAction.isCallable()) {
        QJSValue action = _customAction; // the call may destroy this model
        const QJSValue result = action.call();
        // From here on only locals and the logger are used, since this model may be gone after the
        // call.
        if (result.isError())
            qCWarning(lcComponents) << "the prescription player's custom action failed:" << result.toString();
        return;
    }
    showNextPrescriptionDialog();
}

void PrescriptionContentModel::showNextPrescriptionDialog()
{
    // Read at the moment of the end action, so it follows the list as it is now. In a list of
    // three, index 2 leads to index 0; while the list is loading there is no next exercise and
    // nothing opens.
    const NextPrescription next = container().read(nextPrescriptionProvider({_exercise.id, _index}));
    if (!next.nextIndex || !next.nextPrescribedExercise)
        return;
    // One preview at a time: a play tap at 0:00 ends again at once.
    if (navigator().topName() == QLatin1String("prescription-preview"))
        return;
    navigator().push(PrescriptionPreviewDialog::route(*next.nextIndex,
                                                      QVariant::fromValue(PrescribedExerciseValue{next.nextPrescribedExercise})));
}

void PrescriptionContentModel::backAction()
{
    if (!isAttached())
        return;
    // Asked again rather than relying on _canGoBack, which dates from attached(): the list may
    // have changed or be loading since.
    const PreviousPrescription previous = container().read(previousPrescriptionProvider({_exercise.id, _index}));
    if (!previous.previousIndex || !previous.previousPrescribedExercise)
        return;
    if (!fitsRoute(previous.previousPrescribedExercise->id)) {
        qCWarning(lcComponents) << "prescribed exercise id out of range:" << previous.previousPrescribedExercise->id;
        return;
    }
    // In place of this page: Back from the new player returns to the list.
    navigator().replace(PrescriptionPage::route(int(previous.previousPrescribedExercise->id), *previous.previousIndex));
}

} // namespace zafi
