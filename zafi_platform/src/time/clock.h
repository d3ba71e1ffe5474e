#pragma once
// The time seam of everything that counts time: a monotonic clock that keeps counting while the
// device is suspended, and single-shot timers that fire on the event loop at a time of that
// clock. Timing code takes a Clock and never reads the time another way, so tests drive it with
// a fake clock (tests/support/fake_clock.h).
//
//   std::unique_ptr<ClockTimer> t = clock->createTimer();
//   t->startAt(clock->now() + 1s, [] { ... });   // not before that time, as soon after as it can
#include <chrono>
#include <functional>
#include <memory>

namespace zafi {

class ClockTimer;

class Clock {
public:
    // Since an arbitrary start; only differences mean something.
    using Time = std::chrono::nanoseconds;

    virtual ~Clock();
    [[nodiscard]] virtual Time now() const = 0;
    // A timer of this clock that calls back on the calling thread's event loop.
    [[nodiscard]] virtual std::unique_ptr<ClockTimer> createTimer() = 0;
};

class ClockTimer {
public:
    virtual ~ClockTimer();
    // Calls `onDue` once, from the event loop, when the clock has reached `deadline` (never
    // before it; a deadline already passed is due on the next turn of the loop). A new start
    // replaces the one pending. `onDue` may destroy the timer.
    virtual void startAt(Clock::Time deadline, std::function<void()> onDue) = 0;
    virtual void cancel() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

// The clock of the device: CLOCK_BOOTTIME on Linux and Android (it goes on counting while the
// device sleeps, so an exercise whose screen locked still ends on time), the steady clock
// elsewhere.
//
// Its timers wake the thread once per deadline: a precise single-shot timer aimed a little
// before the deadline (by how late such timers have been on this thread, at most a few
// milliseconds), then a sleep on the clock itself for what is left. They never fire early and
// are typically a few tens of microseconds late, at the price of holding the thread for that
// last millisecond or two.
class SystemClock : public Clock {
public:
    [[nodiscard]] Time now() const override;
    [[nodiscard]] std::unique_ptr<ClockTimer> createTimer() override;

    // The shared instance.
    [[nodiscard]] static std::shared_ptr<SystemClock> instance();
    // Blocks the calling thread until now() >= deadline (returns at once when it is).
    static void sleepUntil(Time deadline);
};

} // namespace zafi
