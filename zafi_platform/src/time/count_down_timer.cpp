/*
 * Turns clock readings into a whole-second value and wakes once per change of that value. start()
 * notes the time and arms the timer; each wake-up runs update(), which publishes the value and
 * then either ends the run or arms the next wake-up. stop() folds the current stretch into
 * _accumulated, so the time run is that sum plus the stretch since _startedAt. Actions and signal
 * handlers may destroy or dispose the object, so publish() and update() check a QPointer and
 * _disposed after calling them.
 */
#include "zafi_platform/src/time/count_down_timer.h"

#include <QPointer>

#include <algorithm>

namespace zafi {

using namespace std::chrono_literals;

CountDownTimer::CountDownTimer(std::shared_ptr<Clock> clock, std::chrono::milliseconds preset, EndAction onEnd,
                               SecondAction onSecond, QObject* parent)
    : QObject(parent), _clock(std::move(clock)), _timer(_clock->createTimer()), _preset(std::max(preset, 0ms)),
      _onEnd(std::move(onEnd)), _onSecond(std::move(onSecond))
{
    _seconds = valueFor(_preset);
}

CountDownTimer::~CountDownTimer() = default;

Clock::Time CountDownTimer::remaining() const
{
    Clock::Time run = _accumulated;
    if (_running)
        run += _clock->now() - _startedAt;
    return std::max(Clock::Time(_preset) - run, Clock::Time(0));
}

int CountDownTimer::valueFor(Clock::Time remaining) const
{
    // A preset of 2500 ms shows 2 here; a preset of 30 s shows 30, then 29 once started.
    if (!_hasRun)
        return int(std::chrono::floor<std::chrono::seconds>(_preset).count());
    if (remaining <= 0ns)
        return 0;
    // 28.4 s left gives 29 - 1 = 28, and exactly 28 s left already gives 27.
    return int(std::chrono::ceil<std::chrono::seconds>(remaining).count()) - 1;
}

void CountDownTimer::start()
{
    if (_disposed || _running)
        return;
    _startedAt = _clock->now();
    _hasRun = true;
    setRunning(true);
    // The first value (and an end when nothing is left) comes on the next turn of the loop.
    _timer->startAt(_startedAt, [this] { update(); });
}

void CountDownTimer::stop()
{
    if (_disposed || !_running)
        return;
    _accumulated += _clock->now() - _startedAt;
    const Clock::Time left = std::max(Clock::Time(_preset) - _accumulated, Clock::Time(0));
    _timer->cancel();
    setRunning(false);
    // A change that was due while the loop was held up is still told.
    publish(valueFor(left), false);
}

void CountDownTimer::reset()
{
    if (_disposed)
        return;
    _timer->cancel();
    _accumulated = 0ns;
    _hasRun = false;
    setRunning(false);
    // The forced call reaches the second action even when the value is unchanged.
    publish(valueFor(_preset), true);
}

void CountDownTimer::dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    _timer->cancel();
    // Set directly rather than through setRunning(), so disposal emits no signal.
    _running = false;
    _onEnd = nullptr;
    _onSecond = nullptr;
}

void CountDownTimer::refresh()
{
    if (!_disposed && _running)
        update();
}

void CountDownTimer::update()
{
    const Clock::Time now = _clock->now();
    const Clock::Time left = std::max(Clock::Time(_preset) - (_accumulated + (now - _startedAt)), Clock::Time(0));
    if (!publish(valueFor(left), false))
        return;
    if (left <= 0ns) {
        _timer->cancel();
        // Pinned to the preset, which drops any overshoot; a later start() finds nothing left and
        // ends again.
        _accumulated = _preset;
        setRunning(false);
        QPointer<CountDownTimer> alive(this);
        // Copied: the action may destroy this timer, and its own copy with it.
        if (const EndAction onEnd = _onEnd)
            onEnd();
        if (alive && !_disposed)
            emit ended();
        return;
    }
    // The next change: when the remaining time comes down to the whole second below it.
    const Clock::Time nextWhole = std::chrono::ceil<std::chrono::seconds>(left) - 1s;
    // With 28.4 s left the next whole second is 28, so the wait is 0.4 s; with exactly 28 s left
    // it is 27, a full second away. The wait is therefore never zero.
    _timer->startAt(now + (left - nextWhole), [this] { update(); });
}

bool CountDownTimer::publish(int value, bool alwaysCall)
{
    const bool changed = value != _seconds;
    _seconds = value;
    QPointer<CountDownTimer> alive(this);
    if (changed || alwaysCall) {
        if (const SecondAction onSecond = _onSecond)
            onSecond(value);
    }
    if (!alive || _disposed)
        return false;
    if (changed)
        emit secondsChanged(value);
    return alive && !_disposed;
}

void CountDownTimer::setRunning(bool running)
{
    if (_running == running)
        return;
    _running = running;
    emit runningChanged(running);
}

} // namespace zafi
