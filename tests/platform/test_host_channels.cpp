// The two host channels: in-process and JSON lines.
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include "zafi_platform/src/channel/in_process_channel.h"
#include "zafi_platform/src/channel/stdio_channel.h"
#include "tests/support/await_task.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

using namespace zafi;

namespace {

// Calls both kinds of host channel and checks what the caller gets back. Each call goes through
// outcome(), which awaits invokeMethod and flattens a result, a MethodCallError or a
// PlatformException into one string, so that an answered error and a failed channel can be told
// apart in a single comparison. The in-process tests install a handler on one end of a pipe and
// call from the other. The stdio tests collect the lines written to the sink and play the host
// themselves, feeding parsed objects to handleMessage or raw text to readLine.
QCoro::Task<QString> outcome(HostChannel& channel, QString method, json::value args)
{
    try {
        // The channel is held by reference and must outlive the task; method and args live in the
        // coroutine frame, so the move takes the coroutine's own copy.
        const json::value result = co_await channel.invokeMethod(method, std::move(args));
        co_return QStringLiteral("result ") + serializeToQString(result);
    } catch (const MethodCallError& e) {
        co_return QStringLiteral("error %1: %2").arg(e.code(), e.message());
    } catch (const PlatformException&) {
        // The reason is dropped on purpose of comparison: a missing handler, a closed channel and
        // a time-out all read "platform".
        co_return QStringLiteral("platform");
    }
}

// Whether a line is JSON as RFC 8259 has it (Boost.JSON reads neither Infinity nor NaN).
bool isJson(const std::string& line)
{
    json::error_code ec;
    (void)json::parse(line, ec);
    return !ec;
}

} // namespace

class TestHostChannels : public QObject {
    Q_OBJECT
private slots:
    void inProcessCallReachesOtherEnd()
    {
        InProcessChannel pipe;
        QString seen;
        pipe.moduleEnd()->setMethodCallHandler([&](MethodCall call) -> QCoro::Task<json::value> {
            seen = call.method + QLatin1Char(' ') + serializeToQString(call.arguments);
            co_return json::value(42);
        });
        QCOMPARE(test::awaitTask(outcome(*pipe.hostEnd(), "getResult", json::value("{}"))), QStringLiteral("result 42"));
        // The arguments are a JSON string that holds {} and not an object, so serializing them
        // adds the quotes.
        QCOMPARE(seen, QStringLiteral("getResult \"{}\""));
    }

    void inProcessErrorsAndMissingHandler()
    {
        InProcessChannel pipe;
        // Nobody listens on the host end: a channel failure, not an error answer.
        QCOMPARE(test::awaitTask(outcome(*pipe.moduleEnd(), "receiveResult", json::value("{}"))), QStringLiteral("platform"));
        pipe.hostEnd()->setMethodCallHandler([](MethodCall) -> QCoro::Task<json::value> {
            throw MethodCallError("bad", "no thanks");
            // Never reached, but a co_return is what makes the lambda a coroutine. Without it the
            // exception would leave the handler call itself instead of being stored in the
            // returned task.
            co_return json::value();
        });
        QCOMPARE(test::awaitTask(outcome(*pipe.moduleEnd(), "receiveResult", json::value("{}"))),
                 QStringLiteral("error bad: no thanks"));
    }

    void inProcessDeliversLater()
    {
        // A call never runs the other side inside the caller's own stack.
        InProcessChannel pipe;
        bool ran = false;
        pipe.moduleEnd()->setMethodCallHandler([&](MethodCall) -> QCoro::Task<json::value> {
            ran = true;
            co_return json::value();
        });
        // The task is kept instead of awaited, so that the moment between call and delivery can be
        // checked.
        auto task = pipe.hostEnd()->invokeMethod("getResult", json::value());
        QVERIFY(!ran);
        // waitFor turns an event loop until the task is done, which gives the postponed delivery
        // its chance to run.
        QCoro::waitFor(std::move(task));
        QVERIFY(ran);
    }

    void stdioCallsAndAnswers()
    {
        std::vector<std::string> out;
        StdioChannel channel([&](const std::string& line) { out.push_back(line); });
        channel.setMethodCallHandler([](MethodCall call) -> QCoro::Task<json::value> {
            if (call.method == QLatin1String("fail"))
                throw MethodCallError("invalid-keys", "nope");
            // A null result is still an answer: the line written for id 7 carries "result":null.
            co_return json::value(nullptr);
        });
        QVERIFY(channel.handleMessage(json::parse("{\"id\": 7, \"method\": \"getResult\", \"arguments\": \"{}\"}").as_object()));
        QVERIFY(channel.handleMessage(json::parse("{\"id\": 8, \"method\": \"fail\", \"arguments\": 3}").as_object()));
        // The answers need not be written when handleMessage returns, so this turns the event loop
        // until both lines are there.
        QTRY_COMPARE(out.size(), size_t(2));
        QCOMPARE(QString::fromStdString(out[0]), QString::fromUtf8("{\"id\":7,\"result\":null}"));
        // The request's id comes back in the error line too, which is how the other side matches
        // it to its call.
        QCOMPARE(QString::fromStdString(out[1]),
                 QString::fromUtf8("{\"id\":8,\"error\":{\"code\":\"invalid-keys\",\"message\":\"nope\"}}"));
        // Not channel traffic: left to the owner.
        QVERIFY(!channel.handleMessage(json::parse("{\"command\": \"texts\"}").as_object()));
    }

    void stdioModuleCallWaitsForItsAnswer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("expected");
        // Both rows answer id 1, the id a new channel gives its first call.
        QTest::newRow("result") << "{\"id\": 1, \"result\": true}"
                                << "result true";
        QTest::newRow("error") << "{\"id\": 1, \"error\": {\"code\": \"x\", \"message\": \"y\"}}"
                               << "error x: y";
    }
    void stdioModuleCallWaitsForItsAnswer()
    {
        QFETCH(QString, answer);
        QFETCH(QString, expected);
        std::vector<std::string> out;
        StdioChannel channel([&](const std::string& line) { out.push_back(line); });
        // The coroutine runs up to its first suspension right here, so the request line is already
        // in the sink before anything is awaited.
        auto task = outcome(channel, "receiveResult", json::value("{\"a\":1}"));
        QCOMPARE(out.size(), size_t(1));
        // The argument is JSON text inside a JSON string, so its quotes are escaped once more:
        // {"a":1} is written as "{\"a\":1}".
        QCOMPARE(QString::fromStdString(out[0]),
                 QString::fromUtf8("{\"id\":1,\"method\":\"receiveResult\",\"arguments\":\"{\\\"a\\\":1}\"}"));
        // An answer to another id is not ours.
        QVERIFY(channel.handleMessage(json::parse("{\"id\": 99, \"result\": 0}").as_object()));
        QVERIFY(channel.handleMessage(json::parse(answer.toStdString()).as_object()));
        QCOMPARE(QCoro::waitFor(std::move(task)), expected);
    }

    // An answer the module cannot read ends its call at once instead of after the time-out.
    void stdioUnreadableAnswerFailsTheCall()
    {
        StdioChannel channel([](const std::string&) {});
        auto task = outcome(channel, "receiveResult", json::value(""));
        // The 40 arrays exceed the limit of 32 levels. The brackets balance, so depth is the only
        // reason for the line to be refused.
        const std::string deep = "{\"id\": 1, \"result\": " + std::string(40, '[') + std::string(40, ']') + "}";
        QCOMPARE(channel.readLine(deep), std::nullopt);
        QCOMPARE(
            QCoro::waitFor(std::move(task)),
            QStringLiteral("error bad-message: The host's answer could not be read: values may nest at most 32 levels deep"));
    }

    // Numbers out of double range parse as infinities or NaN, which serialize as Infinity and NaN:
    // such a message is refused, and its answer carries an id the host can read.
    void stdioAnswersOnlyInJson_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("code");
        QTest::newRow("id out of range") << "{\"id\": 1e400, \"method\": 7}"
                                         << "null"
                                         << "bad-message";
        QTest::newRow("id NaN") << "{\"id\": 0e400, \"method\": \"getResult\", \"arguments\": \"{}\"}"
                                << "null"
                                << "bad-message";
        QTest::newRow("negative id, broken line") << "{\"id\": -1e400, \"method\": "
                                                  << "null"
                                                  << "bad-message";
        QTest::newRow("argument out of range") << "{\"id\": 3, \"method\": \"getResult\", \"arguments\": [2e400]}"
                                               << "3"
                                               << "bad-message";
        QTest::newRow("deep in the arguments")
            << "{\"id\": 4, \"method\": \"getResult\", \"arguments\": {\"a\": [1, {\"b\": -3e999}]}}"
            << "4"
            << "bad-message";
        QTest::newRow("in range") << "{\"id\": 5, \"method\": \"getResult\", \"arguments\": [1e300]}"
                                  << "5"
                                  << "";
    }
    void stdioAnswersOnlyInJson()
    {
        QFETCH(QString, line);
        QFETCH(QString, id);
        QFETCH(QString, code);
        std::vector<std::string> out;
        StdioChannel channel([&](const std::string& written) { out.push_back(written); });
        bool handled = false;
        channel.setMethodCallHandler([&](MethodCall) -> QCoro::Task<json::value> {
            handled = true;
            co_return json::value(nullptr);
        });
        if (const std::optional<json::object> message = channel.readLine(line.toStdString()))
            QVERIFY(channel.handleMessage(*message));
        QTRY_COMPARE(out.size(), size_t(1));
        QVERIFY2(isJson(out[0]), out[0].c_str());
        const json::object answer = json::parse(out[0]).as_object();
        QCOMPARE(serializeToQString(answer.at("id")), id);
        const json::value* error = answer.if_contains("error");
        QCOMPARE(error ? toQString(error->at("code").as_string()) : QString(), code);
        QCOMPARE(handled, code.isEmpty());
    }

    // What the module itself would write is checked the same way: a handler's result or the
    // arguments of its own call that hold a non-finite number never reach the line.
    void stdioModuleWritesOnlyJson()
    {
        std::vector<std::string> out;
        StdioChannel channel([&](const std::string& written) { out.push_back(written); });
        channel.setMethodCallHandler([](MethodCall) -> QCoro::Task<json::value> {
            co_return json::value(json::array{1, std::numeric_limits<double>::infinity()});
        });
        QVERIFY(channel.handleMessage(json::parse("{\"id\": 1, \"method\": \"getResult\"}").as_object()));
        QTRY_COMPARE(out.size(), size_t(1));
        QVERIFY2(isJson(out[0]), out[0].c_str());
        QCOMPARE(toQString(json::parse(out[0]).at("error").at("code").as_string()), QStringLiteral("error"));

        QCOMPARE(test::awaitTask(outcome(channel, "receiveResult", json::value(std::nan("")))), QStringLiteral("platform"));
        QCOMPARE(out.size(), size_t(1));

        // The host's answer to the module's call, out of range: the call fails at once.
        auto task = outcome(channel, "receiveResult", json::value(""));
        QCOMPARE(channel.readLine("{\"id\": 2, \"result\": [1e400]}"), std::nullopt);
        QCOMPARE(QCoro::waitFor(std::move(task)),
                 QStringLiteral("error bad-message: The host's answer could not be read: a number is out of double range"));
    }

    // The channel's owner may destroy it while one of the module's calls waits for the host: the
    // call fails, and nothing touches the channel after it is gone. The channel lives in a buffer
    // that is scribbled over once it is destroyed, so that a late access shows without a sanitizer.
    void stdioChannelDestroyedWhileCallWaits()
    {
        alignas(StdioChannel) std::byte storage[sizeof(StdioChannel)];
        auto* channel = new (storage) StdioChannel([](const std::string&) {});
        auto task = outcome(*channel, "receiveResult", json::value(""));
        channel->~StdioChannel();
        std::memset(storage, 0xa5, sizeof storage);
        QCOMPARE(QCoro::waitFor(std::move(task)), QStringLiteral("platform"));
    }

    void inProcessChannelDestroyedWhileCallWaits()
    {
        auto pipe = std::make_unique<InProcessChannel>();
        bool ran = false;
        pipe->moduleEnd()->setMethodCallHandler([&](MethodCall) -> QCoro::Task<json::value> {
            ran = true;
            co_return json::value();
        });
        auto task = outcome(*pipe->hostEnd(), "getResult", json::value(""));
        pipe.reset();
        QCOMPARE(QCoro::waitFor(std::move(task)), QStringLiteral("platform"));
        QVERIFY(!ran);
    }

    void stdioCloseAndTimeoutFailTheCall()
    {
        StdioChannel channel([](const std::string&) {});
        // The call has to be pending before close(), since the point is that closing ends a call
        // already waiting.
        auto closed = outcome(channel, "receiveResult", json::value(""));
        channel.close();
        QCOMPARE(QCoro::waitFor(std::move(closed)), QStringLiteral("platform"));

        StdioChannel silent([](const std::string&) {});
        // Shortens the wait for this test. No answer is ever fed in, so only the time-out can end
        // the call below.
        silent.setAnswerTimeout(std::chrono::milliseconds(50));
        QCOMPARE(QCoro::waitFor(outcome(silent, "receiveResult", json::value(""))), QStringLiteral("platform"));
    }
};

QTEST_GUILESS_MAIN(TestHostChannels)
#include "test_host_channels.moc"
