#pragma once
// A timer owned by a page. It runs like a Qt timer until its page starts leaving (popped,
// replaced or reset away, while it may still slide out), then stops for good: a start after
// that does nothing, so nothing a page planned (a sheet that opens after a delay, a count-down
// that moves on) happens over the page that is shown next. Every timer of a page or of its
// view models is one of these.
//
//   QML:  PageTimer { interval: 5000; running: true; onTriggered: model.showNext() }
//   C++:  PageTimer* _delay = new PageTimer(this);   // in a view model of the page
//         _delay->setInterval(700); connect(_delay, &PageTimer::triggered, this, ...);
//
// The page layer (MyApp) reports a leaving page through PageLifetime::leaving(), which stops
// the PageTimers found under the page's item.
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace zafi {

class PageTimer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool repeat READ repeat WRITE setRepeat NOTIFY repeatChanged)
    Q_PROPERTY(bool running READ isRunning WRITE setRunning NOTIFY runningChanged)
public:
    explicit PageTimer(QObject* parent = nullptr);

    int interval() const { return _timer.interval(); }
    void setInterval(int ms);
    bool repeat() const { return !_timer.isSingleShot(); }
    void setRepeat(bool repeat);
    bool isRunning() const { return _timer.isActive(); }
    void setRunning(bool running);
    bool pageLeft() const { return _pageLeft; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void stop();
    Q_INVOKABLE void restart();

    // The page is leaving: stops, and never starts again.
    void leavePage();

signals:
    void triggered();
    void intervalChanged();
    void repeatChanged();
    void runningChanged();

private:
    QTimer _timer;
    bool _pageLeft = false;
};

} // namespace zafi
