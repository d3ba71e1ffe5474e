#include "zafi_platform/src/time/clock.h"

#include <QBasicTimer>
#include <QObject>
#include <QTimerEvent>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <limits>
#include <optional>
#include <utility>

namespace zafi {

using namespace std::chrono_literals;

Clock::~Clock() = default;
ClockTimer::~ClockTimer() = default;

namespace {

#if defined(CLOCK_BOOTTIME)
constexpr clockid_t kClockId = CLOCK_BOOTTIME;
#else
constexpr clockid_t kClockId = CLOCK_MONOTONIC;
#endif

Clock::Time readClock()
{
    timespec ts{};
    ::clock_gettime(kClockId, &ts);
    return std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec);
}

// How far ahead of a deadline the event-loop timer is aimed: what such timers were late by
// lately on this thread, plus a margin. A wake that came later than aimed raises it at once;
// it comes back down slowly.
class LeadEstimate {
public:
    [[nodiscard]] Clock::Time lead() const { return std::clamp(_lateness + kMargin, kMinLead, kMaxLead); }
    void observe(Clock::Time lateness)
    {
        if (lateness > _lateness)
            _lateness = lateness;
        else
            _lateness = (_lateness * 7 + std::max(lateness, Clock::Time(0))) / 8;
    }

    static constexpr Clock::Time kMargin = 300us;
    static constexpr Clock::Time kMinLead = 1ms;
    static constexpr Clock::Time kMaxLead = 4ms;

private:
    Clock::Time _lateness = 700us;
};

thread_local LeadEstimate tLead;

class SystemClockTimer final : public QObject, public ClockTimer {
public:
    void startAt(Clock::Time deadline, std::function<void()> onDue) override
    {
        _deadline = deadline;
        _onDue = std::move(onDue);
        _active = true;
        arm(readClock());
    }
    void cancel() override
    {
        _active = false;
        _timer.stop();
        _onDue = nullptr;
    }
    bool isActive() const override { return _active; }

protected:
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() != _timer.timerId())
            return;
        _timer.stop();
        if (!_active)
            return;
        const Clock::Time woke = readClock();
        if (_aimed)
            tLead.observe(woke - *_aimed);
        const Clock::Time left = _deadline - woke;
        if (left > LeadEstimate::kMaxLead + 1ms) {
            arm(woke); // woke far too early (a coarse timer): aim again
            return;
        }
        if (left > 0ns)
            SystemClock::sleepUntil(_deadline); // the last stretch, on the clock itself
        _active = false;
        std::function<void()> onDue = std::exchange(_onDue, nullptr);
        if (onDue)
            onDue(); // may destroy this timer: nothing after this
    }

private:
    void arm(Clock::Time now)
    {
        const Clock::Time left = _deadline - now;
        const Clock::Time aim = left - tLead.lead();
        if (aim <= 0ns) {
            _aimed.reset();
            _timer.start(0, Qt::PreciseTimer, this);
            return;
        }
        const auto ms = std::chrono::floor<std::chrono::milliseconds>(aim);
        _aimed = now + ms;
        _timer.start(int(std::min<qint64>(ms.count(), std::numeric_limits<int>::max())), Qt::PreciseTimer, this);
    }

    QBasicTimer _timer;
    Clock::Time _deadline{};
    std::optional<Clock::Time> _aimed;
    std::function<void()> _onDue;
    bool _active = false;
};

} // namespace

Clock::Time SystemClock::now() const
{
    return readClock();
}

std::unique_ptr<ClockTimer> SystemClock::createTimer()
{
    return std::make_unique<SystemClockTimer>();
}

std::shared_ptr<SystemClock> SystemClock::instance()
{
    static const auto clock = std::make_shared<SystemClock>();
    return clock;
}

void SystemClock::sleepUntil(Time deadline)
{
    if (deadline <= readClock())
        return;
    timespec ts{};
    ts.tv_sec = time_t(std::chrono::floor<std::chrono::seconds>(deadline).count());
    ts.tv_nsec = long((deadline - std::chrono::seconds(ts.tv_sec)).count());
    while (::clock_nanosleep(kClockId, TIMER_ABSTIME, &ts, nullptr) == EINTR) { }
    // Some kernels answer EINVAL for this clock: fall back to waiting on the clock by reading it.
    while (readClock() < deadline) { }
}

} // namespace zafi
