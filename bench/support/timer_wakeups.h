// The timer wake-ups of one thread: the poll calls of its event loop (glib's poll, Qt's ppoll)
// that returned on their time-out, that is, because a timer was due, not because a file
// descriptor or another thread woke it. Counted in the kernel by `perf stat` on the syscall
// tracepoints (Debian linux-perf; root, and tracefs mounted at /sys/kernel/tracing), so the
// measured thread runs as it would without it.
//
//   TimerWakeups wakeups;
//   wakeups.start(pid);               // a process's main thread has the process's id
//   ... wait(10000) ...
//   const auto counts = wakeups.stop(); // counts.timer, counts.all; ok false when not counted
#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QThread>

#include <signal.h>

namespace zafi::bench {

class TimerWakeups {
public:
    struct Counts {
        bool ok = false;
        qint64 timer = 0; // returned on the time-out
        qint64 all = 0; // every return of a poll call
    };

    // Why counting cannot work here, or empty.
    static QString unavailableReason()
    {
        if (!QFile::exists(QStringLiteral("/sys/kernel/tracing/events/syscalls")))
            return QStringLiteral("no syscall tracepoints (as root: mount -t tracefs nodev /sys/kernel/tracing)");
        if (QProcess::execute(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("command -v perf >/dev/null")}) != 0)
            return QStringLiteral("no perf (apt-get install linux-perf)");
        return {};
    }

    TimerWakeups() = default;
    TimerWakeups(const TimerWakeups&) = delete;
    TimerWakeups& operator=(const TimerWakeups&) = delete;
    ~TimerWakeups()
    {
        if (_perf.state() != QProcess::NotRunning) {
            _perf.kill();
            _perf.waitForFinished(5000);
        }
    }

    void start(qint64 thread)
    {
        const QString timeout = QStringLiteral("ret == 0");
        _perf.start(QStringLiteral("perf"),
                    {QStringLiteral("stat"), QStringLiteral("-x,"), QStringLiteral("-e"),
                     QStringLiteral("syscalls:sys_exit_poll"), QStringLiteral("--filter"), timeout, QStringLiteral("-e"),
                     QStringLiteral("syscalls:sys_exit_ppoll"), QStringLiteral("--filter"), timeout, QStringLiteral("-e"),
                     QStringLiteral("syscalls:sys_exit_poll"), QStringLiteral("-e"), QStringLiteral("syscalls:sys_exit_ppoll"),
                     QStringLiteral("-t"), QString::number(thread)});
        _perf.waitForStarted(5000);
        QThread::msleep(300); // perf attaches after it started: the stretch counts from then
    }

    Counts stop()
    {
        Counts counts;
        if (_perf.state() == QProcess::NotRunning)
            return counts;
        ::kill(pid_t(_perf.processId()), SIGINT);
        if (!_perf.waitForFinished(5000))
            return counts;
        // Four CSV lines, in the order asked: timed-out poll, timed-out ppoll, every poll, every ppoll.
        QList<qint64> values;
        for (const QByteArray& line : _perf.readAllStandardError().split('\n'))
            if (line.contains(",syscalls:sys_exit_"))
                values << line.left(line.indexOf(',')).toLongLong();
        if (values.size() != 4)
            return counts;
        counts.ok = true;
        counts.timer = values[0] + values[1];
        counts.all = values[2] + values[3];
        return counts;
    }

private:
    QProcess _perf;
};

} // namespace zafi::bench
