#pragma once
// A count-down of a preset length (the stopwatch of the timed exercises and previews).
//
// Remaining time is the preset less the time spent running, read from a Clock, never counted
// in ticks: a slow frame or a blocked event loop does not stretch it. The timer wakes only when
// the whole-second value is due to change (and at the end), never in between.
//
//   CountDownTimer timer(clock, 30s, [] { /* reached 0 */ }, [](int s) { /* new whole seconds */ });
//   timer.seconds();   // 30: floor(preset / 1 s) before the first start
//   timer.start();     // on the next turn of the loop: 29, then 28 a second later, ...
//                      // 0 for the last second, then the end action at 30 s
//
// Rules:
// - seconds() is the stream's current value; secondsChanged() fires only when it changes.
//   Before the first start, and after reset(), it is floor(preset / 1 s). While running it is
//   the whole seconds still to go below the remaining time: ceil(remaining / 1 s) - 1, so a
//   preset of D s reports D - 1 at once after the start and 0 during the last second.
// - The second action is called with each new value while running (one call with the value of
//   the moment, even when the loop was held up long enough to skip one), and once by reset().
// - At 0 the timer stops, then calls the end action once. start() after that ends it again on
//   the next turn of the loop (the end action runs again).
// - stop() keeps the time run so far; start() while running does nothing; reset() stops,
//   forgets the time run and republishes the preset, and never calls the end action.
// - The actions may destroy the timer. After dispose() it does nothing at all.
#include "zafi_platform/src/time/clock.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace zafi {

class CountDownTimer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ isRunning NOTIFY runningChanged)
public:
    using EndAction = std::function<void()>;
    using SecondAction = std::function<void(int seconds)>;

    CountDownTimer(std::shared_ptr<Clock> clock, std::chrono::milliseconds preset, EndAction onEnd = {},
                   SecondAction onSecond = {}, QObject* parent = nullptr);
    ~CountDownTimer() override;

    void start();
    void stop();
    void reset();
    void dispose();
    // Reads the clock now instead of at the next due change (after the application resumes:
    // the timers of the event loop do not count the time the device slept).
    void refresh();

    [[nodiscard]] bool isRunning() const { return _running; }
    [[nodiscard]] bool isDisposed() const { return _disposed; }
    [[nodiscard]] int seconds() const { return _seconds; }
    [[nodiscard]] std::chrono::milliseconds preset() const { return _preset; }
    // Never below 0.
    [[nodiscard]] Clock::Time remaining() const;

signals:
    void secondsChanged(int seconds);
    void runningChanged(bool running);
    void ended();

private:
    [[nodiscard]] int valueFor(Clock::Time remaining) const;
    // Reads the clock: publishes a new value, ends at 0, else waits for the next change.
    void update();
    // Returns false when an action destroyed or disposed this timer.
    bool publish(int value, bool alwaysCall);
    void setRunning(bool running);

    std::shared_ptr<Clock> _clock;
    std::unique_ptr<ClockTimer> _timer;
    std::chrono::milliseconds _preset;
    EndAction _onEnd;
    SecondAction _onSecond;
    Clock::Time _accumulated{};
    Clock::Time _startedAt{};
    int _seconds = 0;
    bool _running = false;
    bool _hasRun = false; // started since the last reset
    bool _disposed = false;
};

} // namespace zafi
