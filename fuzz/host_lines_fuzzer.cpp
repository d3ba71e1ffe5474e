// Feeds arbitrary lines to the demo host's --stdio reader (StdioLines): the JSON-lines channel
// and the inspector's commands, over a small offscreen scene (texts, rich text, a button that
// takes taps, one that does not). The channel's handler answers each call with its arguments;
// one call of the module's own waits for the host's answer while the lines run.
//
// A finding: any line written that is not JSON (RFC 8259: no Infinity or NaN), an inspector
// command left unanswered, or a sanitizer report. "screenshot" commands write into a scratch
// folder whatever path they name, and "wait" waits at most a few milliseconds.

#include "stdio_lines.h"
#include "inspector.h"
#include "zafi_platform/src/channel/stdio_channel.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace zafi;

constexpr const char* kScene = R"(
import QtQuick
Window {
    width: 200; height: 300; visible: true
    Column {
        Text { text: "Hello" }
        Text { textFormat: Text.RichText; text: "<b>Bold</b> words" }
        Rectangle {
            width: 80; height: 30
            Accessible.name: "Close"
            Accessible.role: Accessible.Button
            TapHandler { }
        }
        Text { text: "Dead text" }
    }
}
)";

[[noreturn]] void fail(const char* what, const std::string& line)
{
    std::fprintf(stderr, "host_lines_fuzzer: %s: %s\n", what, line.c_str());
    std::abort();
}

struct Host {
    QTemporaryDir scratch;
    QQmlEngine engine;
    QQuickWindow* window = nullptr;
};
Host* g_host = nullptr;

// The line as the harness lets it through: a screenshot's path goes to the scratch folder and a
// wait is kept short. Lines that do not parse are left as they are.
std::string tamed(const std::string& line)
{
    json::error_code ec;
    json::value v = json::parse(line, ec);
    if (ec || !v.is_object())
        return line;
    json::object& o = v.get_object();
    const json::value* command = o.if_contains("command");
    if (!command || !command->is_string())
        return line;
    if (command->get_string() == "screenshot" && o.contains("path"))
        o["path"] = toJsonString(g_host->scratch.filePath(QStringLiteral("shot.png")));
    else if (command->get_string() == "wait")
        o["timeout"] = 5; // also when it is missing (5 s)
    else
        return line;
    return json::serialize(o);
}

QCoro::Task<json::value> echo(MethodCall call)
{
    co_return call.arguments;
}

QCoro::Task<void> moduleCall(StdioChannel& channel)
{
    try {
        (void)co_await channel.invokeMethod(QStringLiteral("receiveResult"), json::value("{}"));
    } catch (const std::exception&) { }
}

void checkJson(const std::string& line)
{
    json::error_code ec;
    (void)json::parse(line, ec);
    if (ec)
        fail("a line written is not JSON", line);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the platform plugin's objects do not survive the exit handlers in order.
    new QGuiApplication(*argc, *argv);
    g_host = new Host;
    QQmlComponent component(&g_host->engine);
    component.setData(kScene, QUrl());
    g_host->window = qobject_cast<QQuickWindow*>(component.create());
    if (!g_host->window)
        fail("the scene did not load", component.errorString().toStdString());
    // The scene and its engine go before the leak check at exit: LeakSanitizer cannot look into
    // the engine's JavaScript heap (memory the engine maps itself), so while the engine lives
    // what only that heap refers to looks lost. Run with -detect_leaks=0 (fuzz/smoke does), so
    // that leaks are checked at exit only.
    std::atexit([] {
        delete g_host->window;
        delete g_host;
    });
    QElapsedTimer shown;
    shown.start();
    while (!g_host->window->isExposed() && shown.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StdioChannel channel(checkJson);
    channel.setMethodCallHandler(echo);
    Inspector inspector(g_host->window);
    StdioLines lines(channel, inspector, checkJson);
    auto waiting = moduleCall(channel);

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= input.size()) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos)
            end = input.size();
        lines.handle(tamed(std::string(input.substr(start, end - start))));
        start = end + 1;
    }
    QElapsedTimer answered;
    answered.start();
    while (lines.pendingCommands() > 0 && answered.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (lines.pendingCommands() > 0)
        fail("an inspector command was not answered", std::string(input));
    // A resize from one input stays out of the next.
    g_host->window->resize(200, 300);
    channel.close();
    QCoro::waitFor(std::move(waiting));
    return 0;
}
