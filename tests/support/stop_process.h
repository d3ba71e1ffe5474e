#pragma once
// Ends a process a test started: asks it to stop (SIGTERM) and kills it when it has not ended
// within `graceMs`, so a child that ignores the request never outlives the test.
#include <QProcess>

namespace zafi::test {

inline void stopProcess(QProcess& process, int graceMs = 5000)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(graceMs)) {
        process.kill();
        process.waitForFinished(graceMs);
    }
}

} // namespace zafi::test
