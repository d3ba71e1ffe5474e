/*
 * Runs a short count-down over the next exercise and then swaps the player below for it.
 * attached() builds and starts the timer; its expiry and a tap both end in goToNextPrescription(),
 * while close() only pops the dialog. They share the _done flag, so the first of them wins and the
 * others do nothing.
 */
#include "zafi_components/src/features/prescription/presentation/prescription_preview_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/utils/text_helpers.h"
#include "zafi_platform/src/time/count_down_timer.h"

#include <limits>

namespace zafi {

PrescriptionPreviewModel::PrescriptionPreviewModel(QObject* parent) : ViewModel(parent) { }

PrescriptionPreviewModel::~PrescriptionPreviewModel() = default;

void PrescriptionPreviewModel::setPrescribedExercise(const PrescribedExerciseValue& value)
{
    if (value == _exerciseValue)
        return;
    _exerciseValue = value;
    // An absent exercise becomes a default one, so name() and videoUrl() can read plain fields
    // without a check.
    _exercise = value.exercise.value_or(PrescribedExercise{});
    emit fieldsChanged();
}

void PrescriptionPreviewModel::attached()
{
    if (!_exerciseValue.exercise)
        qCWarning(lcComponents) << "prescription preview without a prescribed exercise";
    _timer =
        std::make_unique<CountDownTimer>(container().read(clockProvider), kPreviewLength, [this] { goToNextPrescription(); });
    connect(_timer.get(), &CountDownTimer::secondsChanged, this, &PrescriptionPreviewModel::secondsChanged);
    _timer->start();
    emit secondsChanged();
}

QString PrescriptionPreviewModel::secondsText() const
{
    // Until attached() has made the timer, this shows the full length: 5000 / 1000 = 5 seconds.
    return toMinutesFormat(_timer ? _timer->seconds() : kPreviewLength.count() / 1000);
}

void PrescriptionPreviewModel::goToNextPrescription()
{
    if (_done || !isAttached())
        return;
    _done = true;
    if (_timer)
        _timer->dispose();
    // The route takes an int, so an id such as 2147483648 is refused here instead of being
    // narrowed to another number.
    if (_exercise.id < std::numeric_limits<int>::min() || _exercise.id > std::numeric_limits<int>::max()) {
        qCWarning(lcComponents) << "prescribed exercise id out of range:" << _exercise.id;
        return;
    }
    const Route next = PrescriptionPage::route(int(_exercise.id), _index);
    Navigator& nav = navigator();
    // Closing the dialog destroys this model: only locals from here on.
    if (nav.topName() == QLatin1String("prescription-preview"))
        nav.pop();
    // Replaces the player only if it is what the dialog uncovered; above another page nothing
    // opens.
    if (nav.topName() == QLatin1String("prescription"))
        nav.replace(next);
}

void PrescriptionPreviewModel::close()
{
    if (_done || !isAttached())
        return;
    _done = true;
    if (_timer)
        _timer->dispose();
    if (navigator().topName() == QLatin1String("prescription-preview"))
        navigator().pop();
}

} // namespace zafi
