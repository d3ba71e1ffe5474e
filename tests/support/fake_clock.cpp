/*
 * Keeps raw pointers to the live timers in one list, where each timer enters itself on
 * construction and leaves on destruction. advance() fires the due ones by hand, inside the
 * caller's thread.
 */
#include "tests/support/fake_clock.h"

#include <algorithm>
#include <utility>

namespace zafi::test {

class FakeClock::Timer final : public ClockTimer {
public:
    explicit Timer(FakeClock* clock) : _clock(clock) { _clock->_timers.push_back(this); }
    ~Timer() override
    {
        if (_clock)
            _clock->_timers.remove(this);
    }
    void startAt(Clock::Time deadline, std::function<void()> onDue) override
    {
        _deadline = deadline;
        _onDue = std::move(onDue);
        _active = true;
    }
    void cancel() override
    {
        _active = false;
        _onDue = nullptr;
    }
    bool isActive() const override { return _active; }

    FakeClock* _clock;
    Clock::Time _deadline{};
    std::function<void()> _onDue;
    bool _active = false;
};

FakeClock::~FakeClock()
{
    // Timers may outlive the clock; without this their destructors would reach into a list that is
    // gone.
    for (Timer* t : _timers)
        t->_clock = nullptr;
}

std::unique_ptr<ClockTimer> FakeClock::createTimer()
{
    return std::make_unique<Timer>(this);
}

int FakeClock::pendingTimers() const
{
    return int(std::count_if(_timers.begin(), _timers.end(), [](const Timer* t) { return t->_active; }));
}

void FakeClock::advance(std::chrono::nanoseconds by)
{
    const Time until = _now + by;
    // The search starts over after each callback, since a callback may start, cancel or destroy
    // timers. One that restarts itself every 1s fires three times in advance(3s) at lateness 0.
    for (;;) {
        Timer* next = nullptr;
        for (Timer* t : _timers) {
            if (t->_active && t->_deadline + _lateness <= until && (!next || t->_deadline < next->_deadline))
                next = t;
        }
        if (!next)
            break;
        // A deadline passed during a stall must not turn time back.
        _now = std::max(_now, next->_deadline + _lateness);
        // Disarmed and emptied before the call, so the callback may restart its own timer or
        // destroy it.
        next->_active = false;
        std::function<void()> onDue = std::exchange(next->_onDue, nullptr);
        ++_fired;
        if (onDue)
            onDue();
    }
    _now = std::max(_now, until);
}

} // namespace zafi::test
