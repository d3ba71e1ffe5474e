// A host as a host team writes one, from the installed headers alone: it opens the module on an
// assessment with a video against the reference backend, changes the theme while the video plays,
// leaves with Escape and destroys the module inside its close callback. It prints what it sees,
// one fact a line, for test_sdk_install.sh:
//
//   zafi-sdk-host-check BASE_URL API_KEY USER
//
//   media: ffmpeg | media: none (...)    the backend of the first player (from the process maps), or
//                                         why there is none (the module's debug line or warning)
//   media plugin: PATH | none             where the module's media plugin was loaded from
//   theme changed                         the whole keys again, with another colour, accepted
//   report: {...}                         "receiveResult", as the host got it
//   close requested: {...}                the report ZafiModule::closeRequested carried
//   closed after the report | closed before the report
//   module destroyed in the close callback
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QQuickView>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <memory>

#include <zafi/in_process_channel.h>
#include <zafi/module_keys.h>
#include <zafi/system_ui.h>
#include <zafi/usage_data.h>
#include <zafi/version.h>
#include <zafi/zafi_module.h>

#include "host_support.h"

static_assert(ZAFI_VERSION >= ZAFI_VERSION_CHECK(2, 0, 0), "the SDK's version header");

namespace {

using host_support::say;
using host_support::send;

QString noMedia; // the module's line when it plays nothing
QtMessageHandler previousHandler = nullptr;

void watchMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("no video or sound: ")) ||
        message.startsWith(QLatin1String("the media plugin could not be loaded")))
        noMedia = message;
    previousHandler(type, context, message);
}

// The first match of `pattern` in this process's maps (its first group), if any.
QString mapped(const QString& pattern)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpressionMatch match = QRegularExpression(pattern).match(QString::fromLatin1(maps.readAll()));
    return match.hasMatch() ? match.captured(1) : QString();
}

// The Qt Multimedia backend mapped into this process, if any.
QString mappedMediaBackend()
{
    return mapped(QStringLiteral("/multimedia/lib(\\w+)mediaplugin\\.so"));
}

} // namespace

int main(int argc, char** argv)
{
    previousHandler = qInstallMessageHandler(watchMessages);
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: zafi-sdk-host-check BASE_URL API_KEY USER\n");
        return 2;
    }
    zafi::ModuleKeys keys;
    keys.setApiBaseUrl(args.at(1));
    keys.setApiKey(args.at(2));
    keys.setUserId(args.at(3));
    keys.setStartingPage(QStringLiteral("assessment"));
    keys.setAssessmentId(1); // its information sheet opens by itself and plays the video

    zafi::InProcessChannel channel;
    std::shared_ptr<zafi::HostChannel> host = channel.hostEnd();
    bool reported = false;
    host_support::recordReports(host, reported);
    std::unique_ptr<zafi::ZafiModule> module;
    auto systemUi = std::make_shared<zafi::DesktopSystemUi>([&] {
        say(reported ? QStringLiteral("closed after the report") : QStringLiteral("closed before the report"));
        module.reset(); // the host takes the module away at once
        say(QStringLiteral("module destroyed in the close callback"));
        QTimer::singleShot(0, qApp, [] { qApp->quit(); });
    });
    module = std::make_unique<zafi::ZafiModule>(zafi::ZafiModule::Platform{channel.moduleEnd(), systemUi});
    QObject::connect(module.get(), &zafi::ZafiModule::closeRequested, &app,
                     [](const zafi::UsageData& usage) { say(QStringLiteral("close requested: ") + usage.toJson()); });
    module->view()->resize(390, 844);
    module->view()->show();
    send(host, keys, {});

    // Once the video plays (or the module has said it plays none), a theme change, then Escape
    // until the module asks to close.
    bool themed = false;
    host_support::Poll poll([&](int waited) {
        if (!module)
            return false;
        if (!themed) {
            const QString backend = mappedMediaBackend();
            if (backend.isEmpty() && noMedia.isEmpty())
                return false;
            QTimer::singleShot(2000, qApp, [&, backend] {
                // Still alive two seconds into the video.
                say(backend.isEmpty() ? QStringLiteral("media: none (%1)").arg(noMedia) : QStringLiteral("media: ") + backend);
                const QString plugin = mapped(QStringLiteral("(/\\S*/libzafi_media_qt\\.so)"));
                say(QStringLiteral("media plugin: ") + (plugin.isEmpty() ? QStringLiteral("none") : plugin));
                keys.setPrimaryColor(QStringLiteral("#AA3311"));
                keys.setColorTheme(zafi::json::object{{"primary", "#AA3311"}});
                send(host, keys, QStringLiteral("theme changed"));
            });
            themed = true;
            return true;
        }
        if (waited % 500 == 0 && waited >= 3000)
            host_support::pressEscape(module->view());
        return false;
    });
    return app.exec();
}
