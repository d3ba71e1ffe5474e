#pragma once
// A PulseAudio daemon with one null sink, private to this test process, so that code which
// plays sound has an output device on machines that have none. Its socket lives in a
// temporary XDG_RUNTIME_DIR that this process points to; start it before anything asks for
// audio devices (QMediaDevices reads the server once), stop it at the end.
//
//   int main(int argc, char** argv) {
//       zafi::test::PulseNullSink sink;
//       if (!sink.start()) return 1;
//       QGuiApplication app(argc, argv);
//       ...
//   }
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace zafi::test {

class PulseNullSink {
public:
    PulseNullSink() = default;
    ~PulseNullSink() { stop(); }
    PulseNullSink(const PulseNullSink&) = delete;
    PulseNullSink& operator=(const PulseNullSink&) = delete;

    // Starts the daemon and waits for its socket; false (with the reason in error()) when it
    // cannot run here.
    bool start();
    // Ends the daemon this object started (by its process id) and waits until it is gone.
    void stop();
    [[nodiscard]] bool running() const { return _pid > 0; }
    [[nodiscard]] QString error() const { return _error; }

private:
    std::unique_ptr<QTemporaryDir> _runtime;
    qint64 _pid = 0;
    QString _error;
};

} // namespace zafi::test
