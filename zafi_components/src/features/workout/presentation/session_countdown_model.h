#pragma once
// The count-down of a session view (the phase and "get ready" / "take a rest" views, and the
// exercise's timer): a preset of whole seconds on the module's clock, shown as minutes and
// seconds. It starts once attached when autoStart is set, and reports `ended` when it reaches 0.
//
//   SessionCountdownModel { id: countdown; presetSeconds: session.seconds + 1; onEnded: session.showComingUp() }
//   ZafiText { text: countdown.text }
#include "zafi_components/src/app/view_model.h"
#include "zafi_platform/src/time/count_down_timer.h"

#include <QQmlEngine>

#include <memory>

namespace zafi {

class SessionCountdownModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int presetSeconds READ presetSeconds WRITE setPresetSeconds NOTIFY presetSecondsChanged)
    Q_PROPERTY(bool autoStart MEMBER _autoStart NOTIFY autoStartChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString text READ text NOTIFY secondsChanged) // "0:05"
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
public:
    using ViewModel::ViewModel;
    ~SessionCountdownModel() override;

    int presetSeconds() const { return _presetSeconds; }
    void setPresetSeconds(int seconds);
    int seconds() const;
    QString text() const;
    bool running() const { return _timer && _timer->isRunning(); }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void reset();
    // Stops for good (the view is leaving).
    Q_INVOKABLE void dispose();

signals:
    void presetSecondsChanged();
    void autoStartChanged();
    void secondsChanged();
    void runningChanged();
    void ended();

protected:
    void attached() override;

private:
    int _presetSeconds = 0;
    bool _autoStart = true;
    std::unique_ptr<CountDownTimer> _timer;
};

} // namespace zafi
