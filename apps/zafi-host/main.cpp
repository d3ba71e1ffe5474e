// zafi-host: a small host application that opens the module, the way a mobile app would.
//
//   zafi-host [--offscreen] [--keys FILE] [--stdio] [--screenshot PATH [--quit-after-screenshot]]
//
// Without --stdio the host talks to the module in-process: it sends the keys of --keys with
// "getResult", prints every "receiveResult" it gets, and exits when the module asks to close.
// With --stdio the channel and an inspector are spoken as JSON lines on stdin/stdout (README).
#include <QCommandLineParser>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <cstdio>
#include <iostream>
#include <thread>

#include <qcoro/qcorotask.h>

#include "bench/support/frame_probe.h"
#include "inspector.h"
#include "stdio_lines.h"
#include "zafi_module/src/zafi_module.h"
#include "zafi_platform/src/channel/in_process_channel.h"
#include "zafi_platform/src/channel/stdio_channel.h"
#include "zafi_platform/src/system/system_ui.h"

using namespace zafi;

namespace {

// Every line goes out whole and is flushed at once: stdout into a pipe is block-buffered, so
// without the flush a program waiting for an answer could wait until the buffer fills.
void writeLine(const std::string& line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Takes its arguments by value because the coroutine outlives the timer callback that starts it.
// Nobody awaits the returned task, so failures have to be caught and printed here. A
// MethodCallError prints its code and message; any other exception prints only what().
QCoro::Task<void> sendKeys(std::shared_ptr<HostChannel> host, QString text, bool printAnswer)
{
    try {
        const json::value answer = co_await host->invokeMethod(QStringLiteral("getResult"), json::value(toJsonString(text)));
        if (printAnswer)
            std::printf("getResult answered: %s\n", json::serialize(answer).c_str());
    } catch (const MethodCallError& e) {
        std::printf("getResult failed: %s: %s\n", qPrintable(e.code()), qPrintable(e.message()));
    } catch (const std::exception& e) {
        std::printf("getResult failed: %s\n", e.what());
    }
    std::fflush(stdout);
}

// The first visible video picture of the scene under `item`.
QQuickItem* visibleVideo(QQuickItem* item)
{
    if (!item->isVisible())
        return nullptr;
    if (item->inherits("zafi::VideoFrameItem") && !item->size().isEmpty())
        return item;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* video = visibleVideo(child))
            return video;
    return nullptr;
}

// Logs after every frame that shows a video whether its box shows a picture (a grab per frame:
// for the playback benchmark's count of blank frames, never for its timings).
void probeVideo(QQuickView* view)
{
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [view] {
        QQuickItem* video = visibleVideo(view->contentItem());
        if (!video)
            return;
        const QRectF box = video->mapRectToScene(video->boundingRect());
        const qreal dpr = view->devicePixelRatio();
        const QRect pixels(QPointF(box.topLeft() * dpr).toPoint(), QPointF(box.bottomRight() * dpr).toPoint());
        qInfo("%s", bench::probeLine(bench::showsPicture(view->grabWindow(), pixels)));
    });
}

} // namespace

int main(int argc, char** argv)
{
    bool offscreen = false;
    for (int i = 1; i < argc; ++i)
        offscreen = offscreen || std::string_view(argv[i]) == "--offscreen";
    if (offscreen)
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QGuiApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("zafi-host"));
    app.setApplicationVersion(ZafiModule::version());
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Opens the ZAFI SDK Module the way a host app would."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({QStringLiteral("offscreen"), QStringLiteral("Render without a display.")});
    parser.addOption(
        {QStringLiteral("stdio"), QStringLiteral("Speak the host channel and the inspector as JSON lines on stdin/stdout.")});
    parser.addOption({QStringLiteral("keys"), QStringLiteral("Send this file's text with \"getResult\" once the module is up."),
                      QStringLiteral("FILE")});
    parser.addOption(
        {QStringLiteral("screenshot"), QStringLiteral("Save a PNG of the first page shown."), QStringLiteral("PATH")});
    parser.addOption({QStringLiteral("quit-after-screenshot"), QStringLiteral("Exit once the screenshot is saved.")});
    parser.addOption(
        {QStringLiteral("exit-after-first-frame"), QStringLiteral("Exit once the first frame is shown (start-up benchmark).")});
    parser.addOption({QStringLiteral("probe-video"),
                      QStringLiteral("Log after every frame whether the video shows a picture (playback benchmark).")});
    parser.addOption({QStringLiteral("size"), QStringLiteral("Window size, WIDTHxHEIGHT (default 390x844)."),
                      QStringLiteral("SIZE"), QStringLiteral("390x844")});
    parser.process(app);

    QString keysText;
    if (parser.isSet(QStringLiteral("keys"))) {
        QFile file(parser.value(QStringLiteral("keys")));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "zafi-host: cannot read %s\n", qPrintable(file.fileName()));
            return 2;
        }
        keysText = QString::fromUtf8(file.readAll());
    }
    QSize size(390, 844);
    if (const QStringList wh = parser.value(QStringLiteral("size")).split(QLatin1Char('x')); wh.size() == 2)
        size = QSize(wh[0].toInt(), wh[1].toInt()).expandedTo(QSize(100, 100));

    const bool stdio = parser.isSet(QStringLiteral("stdio"));
    std::shared_ptr<HostChannel> moduleChannel;
    std::shared_ptr<HostChannel> hostEnd;
    std::shared_ptr<StdioChannel> stdioChannel;
    InProcessChannel pipe;
    if (stdio) {
        stdioChannel = std::make_shared<StdioChannel>(writeLine);
        moduleChannel = stdioChannel;
    } else {
        moduleChannel = pipe.moduleEnd();
        hostEnd = pipe.hostEnd();
        hostEnd->setMethodCallHandler([](MethodCall call) -> QCoro::Task<json::value> {
            if (call.method == QLatin1String("receiveResult")) {
                const QString text =
                    call.arguments.is_string() ? toQString(call.arguments.get_string()) : serializeToQString(call.arguments);
                std::printf("receiveResult: %s\n", qPrintable(text));
                std::fflush(stdout);
            }
            co_return json::value();
        });
    }

    auto systemUi = std::make_shared<DesktopSystemUi>([stdio] {
        if (stdio)
            writeLine(R"({"event":"closeView"})");
        else
            std::printf("the module asked to close its view\n");
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, [] { qApp->exit(0); });
    });

    ZafiModule module(ZafiModule::Platform{moduleChannel, systemUi});
    QQuickView* view = module.view();
    view->resize(size);
    view->setTitle(QStringLiteral("ZAFI SDK Module"));
    view->show();
    Inspector inspector(view);
    if (parser.isSet(QStringLiteral("probe-video")))
        probeVideo(view);
    if (parser.isSet(QStringLiteral("exit-after-first-frame")))
        QObject::connect(
            view, &QQuickWindow::frameSwapped, &app, [] { QTimer::singleShot(0, qApp, [] { qApp->exit(0); }); },
            Qt::SingleShotConnection);

    if (!keysText.isEmpty()) {
        if (stdio) {
            std::fprintf(stderr, "zafi-host: --keys is ignored with --stdio; send \"getResult\" on stdin\n");
        } else {
            QTimer::singleShot(0, &app, [hostEnd, keysText] { sendKeys(hostEnd, keysText, true); });
        }
    }

    if (parser.isSet(QStringLiteral("screenshot"))) {
        const QString path = parser.value(QStringLiteral("screenshot"));
        const bool quit = parser.isSet(QStringLiteral("quit-after-screenshot"));
        // Let the keys arrive and the first page settle, then take the picture.
        QTimer::singleShot(keysText.isEmpty() ? 500 : 1500, &app, [&inspector, path, quit] {
            if (inspector.screenshot(path))
                std::printf("screenshot of the first page saved to %s\n", qPrintable(path));
            else
                std::fprintf(stderr, "zafi-host: could not save the screenshot to %s\n", qPrintable(path));
            std::fflush(stdout);
            if (quit)
                qApp->exit(0);
        });
    }

    if (stdio) {
        // stdin is read on its own thread; every line is handled on the UI thread.
        auto lines = std::make_shared<StdioLines>(*stdioChannel, inspector, writeLine);
        std::thread([&app, stdioChannel, lines] {
            std::string line;
            while (std::getline(std::cin, line))
                QMetaObject::invokeMethod(
                    &app, [line, lines] { lines->handle(line); }, Qt::QueuedConnection);
            // The host went away: the module goes with it.
            QMetaObject::invokeMethod(
                &app,
                [stdioChannel] {
                    stdioChannel->close();
                    qApp->exit(0);
                },
                Qt::QueuedConnection);
        }).detach();
    }

    const int status = app.exec();
    std::fflush(stdout);
    // The stdin reader may still be blocked in a read: leave without running static destructors.
    std::_Exit(status);
}
