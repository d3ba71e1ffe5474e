/*
 * Starts a daemonized PulseAudio with its own runtime folder, points this process's environment
 * there and learns the daemon's process id from the pid file. That id is the whole running state:
 * start() sets it, and stop() signals it, waits and clears it.
 */
#include "tests/support/pulse_null_sink.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <csignal>
#include <sys/types.h>

namespace zafi::test {

namespace {
// Running, and not a zombie waiting for a parent that does not reap it.
bool alive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests that the process exists.
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // The state letter follows the command name in parentheses, which may hold a ')' itself, so
    // the last one counts: "12 (a) b) Z 1" yields "Z".
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}
} // namespace

bool PulseNullSink::start()
{
    if (running())
        return true;
    _runtime = std::make_unique<QTemporaryDir>();
    if (!_runtime->isValid()) {
        _error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString dir = _runtime->path();
    // The clients of this process (Qt's audio) find the daemon through these.
    qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
    // Clients prefer this variable to the socket in the runtime folder, so a value left set would
    // lead them to another server.
    qunsetenv("PULSE_SERVER");

    QProcess daemon;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir);
    env.remove(QStringLiteral("PULSE_SERVER"));
    daemon.setProcessEnvironment(env);
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    daemon.start(QStringLiteral("pulseaudio"), {QStringLiteral("--daemonize=yes"), QStringLiteral("--exit-idle-time=-1"),
                                                QStringLiteral("-n"), QStringLiteral("--load=module-null-sink sink_name=null"),
                                                QStringLiteral("--load=module-native-protocol-unix")});
    // With --daemonize=yes the launched process ends once the daemon runs on its own, so its exit
    // code tells whether the start worked, and its process id is not the daemon's.
    if (!daemon.waitForFinished(15000) || daemon.exitStatus() != QProcess::NormalExit || daemon.exitCode() != 0) {
        _error = QStringLiteral("pulseaudio did not start: %1").arg(QString::fromLocal8Bit(daemon.readAll()));
        return false;
    }
    const QString socket = dir + QStringLiteral("/pulse/native");
    const QString pidFile = dir + QStringLiteral("/pulse/pid");
    QDeadlineTimer deadline(10000);
    while (!(QFileInfo::exists(socket) && QFileInfo::exists(pidFile)) && !deadline.hasExpired())
        QThread::msleep(10);
    QFile pid(pidFile);
    if (pid.open(QIODevice::ReadOnly))
        _pid = pid.readAll().trimmed().toLongLong();
    // A pid file that is missing or holds no number leaves 0 here, which alive() rejects.
    if (!alive(_pid)) {
        _pid = 0;
        _error = QStringLiteral("pulseaudio started but left no socket in %1").arg(dir);
        return false;
    }
    return true;
}

void PulseNullSink::stop()
{
    if (!running())
        return;
    ::kill(pid_t(_pid), SIGTERM);
    QDeadlineTimer deadline(5000);
    while (alive(_pid) && !deadline.hasExpired())
        QThread::msleep(10);
    // A daemon that ignored SIGTERM for five seconds is killed.
    if (alive(_pid))
        ::kill(pid_t(_pid), SIGKILL);
    _pid = 0;
    _runtime.reset();
}

} // namespace zafi::test
