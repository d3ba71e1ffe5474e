/*
 * Keeps interval, repeat and running in one QTimer, so setters compare against it and signal only
 * real changes. Both start() and restart() check _pageLeft, which leavePage() sets and nothing
 * clears.
 */
#include "zafi_components/src/app/page_timer.h"

namespace zafi {

PageTimer::PageTimer(QObject* parent) : QObject(parent)
{
    _timer.setSingleShot(true);
    // A single shot is already inactive when its timeout arrives, so running reads false before
    // triggered() and a handler may start it again. A repeating timer is still active and emits
    // triggered() alone.
    connect(&_timer, &QTimer::timeout, this, [this] {
        if (!_timer.isActive())
            emit runningChanged(); // a single shot has ended
        emit triggered();
    });
}

void PageTimer::setInterval(int ms)
{
    if (ms == _timer.interval())
        return;
    _timer.setInterval(ms);
    emit intervalChanged();
}

void PageTimer::setRepeat(bool repeat)
{
    if (repeat == this->repeat())
        return;
    _timer.setSingleShot(!repeat);
    emit repeatChanged();
}

void PageTimer::setRunning(bool running)
{
    if (running)
        start();
    else
        stop();
}

void PageTimer::start()
{
    if (_pageLeft || _timer.isActive())
        return;
    _timer.start();
    emit runningChanged();
}

void PageTimer::stop()
{
    if (!_timer.isActive())
        return;
    _timer.stop();
    emit runningChanged();
}

void PageTimer::restart()
{
    if (_pageLeft)
        return;
    const bool wasRunning = _timer.isActive();
    _timer.start();
    if (!wasRunning)
        emit runningChanged();
}

void PageTimer::leavePage()
{
    if (_pageLeft)
        return;
    _pageLeft = true;
    _timer.stop();
    emit runningChanged();
}

} // namespace zafi
