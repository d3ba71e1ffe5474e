#pragma once
// What the test's hosts (host_check/, item_host/) share, from the installed headers alone: the
// facts they print, the keys they send, the report they record, the Escape they press and the
// poll that drives them.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>

#include <zafi/host_channel.h>
#include <zafi/json.h>
#include <zafi/module_keys.h>

namespace host_support {

// One fact a line on stdout, for test_sdk_install.sh.
inline void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Sends the whole keys with "getResult"; says `done` once they are accepted.
inline QCoro::Task<void> send(std::shared_ptr<zafi::HostChannel> host, zafi::ModuleKeys keys, QString done = {})
{
    try {
        co_await host->invokeMethod(QStringLiteral("getResult"), zafi::json::value(zafi::toJsonString(keys.toJson())));
        if (!done.isEmpty())
            say(done);
    } catch (const std::exception& error) {
        say(QStringLiteral("keys refused: ") + QString::fromUtf8(error.what()));
    }
}

// Answers "receiveResult", saying "report: TEXT"; `reported` turns true with the first one.
inline void recordReports(const std::shared_ptr<zafi::HostChannel>& host, bool& reported)
{
    host->setMethodCallHandler([&reported](zafi::MethodCall call) -> QCoro::Task<zafi::json::value> {
        if (call.method == QLatin1String("receiveResult") && call.arguments.is_string()) {
            reported = true;
            say(QStringLiteral("report: ") + zafi::toQString(call.arguments.get_string()));
        }
        co_return zafi::json::value();
    });
}

// Presses and releases Escape on `target` (a window: it goes to the item with the focus).
inline void pressEscape(QObject* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QCoreApplication::sendEvent(target, &release);
}

// Calls `step` every 100 ms with the time waited since the last restart (step returns true to
// restart it); after 60 s without a restart it says "timed out" and ends the program with 1.
class Poll {
public:
    explicit Poll(std::function<bool(int waited)> step) : _step(std::move(step))
    {
        QObject::connect(&_timer, &QTimer::timeout, &_timer, [this] {
            _waited += 100;
            if (_waited > 60000) {
                say(QStringLiteral("timed out"));
                QCoreApplication::exit(1);
                return;
            }
            if (_step(_waited))
                _waited = 0;
        });
        _timer.start(100);
    }

private:
    std::function<bool(int)> _step;
    QTimer _timer;
    int _waited = 0;
};

} // namespace host_support
