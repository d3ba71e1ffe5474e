/*
 * Wraps a countdown timer for QML. Until the model is attached there is no timer: the displayed
 * seconds come from the preset and the control methods do nothing. attached() makes the timer from
 * the preset and starts it if autoStart is set.
 */
#include "zafi_components/src/features/workout/presentation/session_countdown_model.h"

#include "zafi_components/src/services/platform_providers.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

SessionCountdownModel::~SessionCountdownModel() = default;

void SessionCountdownModel::setPresetSeconds(int seconds)
{
    if (_presetSeconds == seconds)
        return;
    _presetSeconds = seconds;
    emit presetSecondsChanged();
    // Before the timer exists seconds() returns the preset, so the displayed value changes with
    // it.
    emit secondsChanged();
}

int SessionCountdownModel::seconds() const
{
    return _timer ? _timer->seconds() : _presetSeconds;
}

QString SessionCountdownModel::text() const
{
    return toMinutesFormat(seconds());
}

void SessionCountdownModel::attached()
{
    // The preset is read once, here, so it must be set before the model attaches.
    _timer = std::make_unique<CountDownTimer>(
        container().read(clockProvider), std::chrono::seconds(_presetSeconds),
        // The end usually replaces the view (and this model): not from inside the timer.
        [this] { QMetaObject::invokeMethod(this, &SessionCountdownModel::ended, Qt::QueuedConnection); },
        [this](int) { emit secondsChanged(); });
    connect(_timer.get(), &CountDownTimer::runningChanged, this, &SessionCountdownModel::runningChanged);
    emit secondsChanged();
    // Started last, after the connection above, so the change to running is reported.
    if (_autoStart)
        _timer->start();
}

void SessionCountdownModel::start()
{
    if (_timer)
        _timer->start();
}

void SessionCountdownModel::stop()
{
    if (_timer)
        _timer->stop();
}

void SessionCountdownModel::reset()
{
    if (_timer)
        _timer->reset();
}

void SessionCountdownModel::dispose()
{
    if (_timer)
        _timer->dispose();
}

} // namespace zafi
