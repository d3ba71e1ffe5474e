// A minimal host: opens the ZAFI SDK Module in a window, hands it the keys of a file with
// "getResult", prints the usage report it sends back with "receiveResult", and exits when the
// module asks to close its view.
//
//   zafi-minimal-host KEYS.json [--exit-after-first-frame]
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QTimer>
#include <cstdio>

#include <zafi/in_process_channel.h>
#include <zafi/system_ui.h>
#include <zafi/zafi_module.h>

namespace {

// Sends the keys; the module answers once they are stored (or with an error naming the key).
QCoro::Task<void> sendKeys(std::shared_ptr<zafi::HostChannel> host, QString keysText)
{
    try {
        const zafi::json::value keys(zafi::toJsonString(keysText));
        auto answer = co_await host->invokeMethod(QStringLiteral("getResult"), keys);
        std::printf("keys accepted: %s\n", zafi::json::serialize(answer).c_str());
    } catch (const zafi::MethodCallError& error) {
        std::printf("keys refused: %s\n", qPrintable(error.message()));
    } catch (const std::exception& error) {
        std::printf("the module did not answer: %s\n", error.what());
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: zafi-minimal-host KEYS.json [--exit-after-first-frame]\n");
        return 2;
    }
    QFile keysFile(args.at(1));
    if (!keysFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zafi-minimal-host: cannot read %s\n", qPrintable(args.at(1)));
        return 2;
    }
    const QString keysText = QString::fromUtf8(keysFile.readAll());

    // The two ends of the channel: the module's and ours.
    zafi::InProcessChannel channel;
    std::shared_ptr<zafi::HostChannel> host = channel.hostEnd();
    host->setMethodCallHandler([](zafi::MethodCall call) -> QCoro::Task<zafi::json::value> {
        if (call.method == QLatin1String("receiveResult") && call.arguments.is_string())
            std::printf("usage report: %s\n", qPrintable(zafi::toQString(call.arguments.get_string())));
        std::fflush(stdout);
        co_return zafi::json::value();
    });
    auto systemUi = std::make_shared<zafi::DesktopSystemUi>([] {
        std::printf("the module closed its view\n");
        QTimer::singleShot(0, qApp, [] { qApp->quit(); });
    });

    zafi::ZafiModule module({channel.moduleEnd(), systemUi});
    std::printf("ZAFI SDK Module %s\n", qPrintable(zafi::ZafiModule::version()));
    QQuickView* view = module.view();
    view->resize(390, 844);
    view->show();
    if (args.contains(QStringLiteral("--exit-after-first-frame"))) {
        QObject::connect(
            view, &QQuickWindow::frameSwapped, &app,
            [] {
                std::printf("first frame shown\n");
                std::fflush(stdout);
                QTimer::singleShot(0, qApp, [] { qApp->quit(); });
            },
            Qt::SingleShotConnection);
    }
    QTimer::singleShot(0, &app, [host, keysText] { sendKeys(host, keysText); });
    return app.exec();
}
