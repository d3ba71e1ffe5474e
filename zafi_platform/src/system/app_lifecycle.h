#pragma once
// Application lifecycle as the module needs it: paused (in the background) and resumed.
#include <QObject>

namespace zafi {

class AppLifecycle : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool paused READ paused NOTIFY pausedChanged)
public:
    // Follows QGuiApplication's application state when a QGuiApplication exists.
    explicit AppLifecycle(QObject* parent = nullptr);
    bool paused() const { return _paused; }
    // Drives the state by hand (tests, or a host that reports lifecycle itself).
    void setPaused(bool paused);

signals:
    void pausedChanged(bool paused);
    void pausedNow();
    void resumedNow();

private:
    bool _paused = false;
};

} // namespace zafi
