// An X display of its own for a benchmark (Debian xvfb): Qt Quick windows on it render through
// OpenGL (Mesa's software rasteriser), where offscreen windows use the software scene graph.
//
//   VirtualDisplay display({"taskset", "-c", "14"});
//   if (display.name().isEmpty()) ... // no Xvfb: display.error() says why
#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QThread>

namespace zafi::bench {

class VirtualDisplay {
public:
    // `wrapper`: how Xvfb is started (a taskset command), or empty.
    explicit VirtualDisplay(const QStringList& wrapper = {})
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            _error = QStringLiteral("no Xvfb (apt-get install xvfb)");
            return;
        }
        for (int number = 90; number < 120; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)) ||
                QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            const QStringList args = {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"),   QStringLiteral("0"),
                                      QStringLiteral("1024x1024x24"),    QStringLiteral("-nolisten"), QStringLiteral("tcp")};
            _process.setStandardOutputFile(QProcess::nullDevice());
            _process.setStandardErrorFile(QProcess::nullDevice());
            if (wrapper.isEmpty())
                _process.start(xvfb, args);
            else
                _process.start(wrapper.first(), wrapper.mid(1) + QStringList{xvfb} + args);
            _process.waitForStarted(5000);
            QElapsedTimer t;
            t.start();
            while (_process.state() == QProcess::Running && t.elapsed() < 5000 &&
                   !QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
                QThread::msleep(20);
            if (_process.state() == QProcess::Running && QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))) {
                _name = QStringLiteral(":%1").arg(number);
                return;
            }
            _process.kill();
            _process.waitForFinished(2000);
        }
        _error = QStringLiteral("Xvfb did not start");
    }
    ~VirtualDisplay()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.terminate();
            if (!_process.waitForFinished(5000)) {
                _process.kill();
                _process.waitForFinished(2000);
            }
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":90", or empty when there is none.
    [[nodiscard]] QString name() const { return _name; }
    [[nodiscard]] QString error() const { return _error; }

private:
    QProcess _process;
    QString _name;
    QString _error;
};

} // namespace zafi::bench
