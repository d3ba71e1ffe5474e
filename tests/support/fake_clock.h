#pragma once
// A clock for tests: time stands still until the test moves it. Timers fire in deadline order
// while advance() passes their deadlines, each seeing now() at its own deadline (or later, with
// a lateness set); stall() moves time without firing anything, as a blocked event loop would.
//
//   auto clock = std::make_shared<zafi::test::FakeClock>();
//   CountDownTimer timer(clock, 3s, ...);
//   timer.start();
//   clock->advance(1500ms);   // fires what was due on the way
//   clock->stall(700ms);      // nothing fires
//   clock->advance(0ms);      // what fell due during the stall fires now, late
#include "zafi_platform/src/time/clock.h"

#include <chrono>
#include <list>

namespace zafi::test {

class FakeClock : public Clock {
public:
    FakeClock() = default;
    ~FakeClock() override;

    [[nodiscard]] Time now() const override { return _now; }
    [[nodiscard]] std::unique_ptr<ClockTimer> createTimer() override;

    void advance(std::chrono::nanoseconds by);
    void stall(std::chrono::nanoseconds by) { _now += by; }
    // Timers fire this long after their deadline (a late event loop); 0 by default.
    void setLateness(std::chrono::nanoseconds lateness) { _lateness = lateness; }
    // Timer callbacks run so far: the wake-ups of the code under test.
    [[nodiscard]] int fired() const { return _fired; }
    [[nodiscard]] int pendingTimers() const;

private:
    class Timer;
    friend class Timer;
    Time _now{std::chrono::hours(1)};
    std::chrono::nanoseconds _lateness{};
    std::list<Timer*> _timers;
    int _fired = 0;
};

} // namespace zafi::test
