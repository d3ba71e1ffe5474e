// A host with a Qt Quick scene of its own (its own QQuickWindow and QQmlEngine, its own header
// bar) that embeds the module as an item of that scene, from the installed headers alone. It
// hands the keys, waits for the module's first page, saves a screenshot of the whole window,
// then presses Escape until the module asks to close, and destroys the item in its close
// callback. It prints what it sees, one fact a line, for test_sdk_install.sh:
//
//   zafi-sdk-item-host BASE_URL API_KEY USER WIDTHxHEIGHT SCREENSHOT.png
//
//   host scene: N items                   the host's own scene, before the module opens
//   first page: TEXT | TEXT | ...         the module's visible texts once its first page shows
//   screenshot: PATH
//   report: {...}                         "receiveResult", as the host got it
//   close requested: {...}                the report ZafiModuleItem::closeRequested carried
//   closed after the report | closed before the report
//   item destroyed in the close callback
//   host still shows: TEXT                the host's own header, still in its window
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>
#include <memory>

#include <zafi/in_process_channel.h>
#include <zafi/module_keys.h>
#include <zafi/system_ui.h>
#include <zafi/usage_data.h>
#include <zafi/version.h>
#include <zafi/zafi_module_item.h>

#include "host_support.h"

static_assert(ZAFI_VERSION >= ZAFI_VERSION_CHECK(2, 0, 0), "the item form comes with 2.0");

namespace {

using host_support::say;

// The host's own scene: a header bar of its own above the module's item.
constexpr char kHostScene[] = R"(
import QtQuick
import Zafi.Host

Rectangle {
    color: "#202830"
    Text {
        id: header
        objectName: "hostHeader"
        height: 56
        anchors { left: parent.left; right: parent.right; top: parent.top }
        verticalAlignment: Text.AlignVCenter
        leftPadding: 16
        color: "white"
        font.pixelSize: 20
        text: "Host app"
    }
    ZafiModuleItem {
        objectName: "zafiModule"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        focus: true
    }
}
)";

// The texts a person reads in `item`'s subtree, top to bottom as the scene lists them.
void visibleTexts(QQuickItem* item, QStringList& out)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QVariant text = item->property("text");
    if (text.typeId() == QMetaType::QString && !text.toString().trimmed().isEmpty() && item->width() > 0)
        out << text.toString().trimmed();
    for (QQuickItem* child : item->childItems())
        visibleTexts(child, out);
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QStringList size = args.value(4).split(QLatin1Char('x'));
    if (args.size() != 6 || size.size() != 2) {
        std::fprintf(stderr, "usage: zafi-sdk-item-host BASE_URL API_KEY USER WIDTHxHEIGHT SCREENSHOT.png\n");
        return 2;
    }
    zafi::ModuleKeys keys;
    keys.setApiBaseUrl(args.at(1));
    keys.setApiKey(args.at(2));
    keys.setUserId(args.at(3));

    // The host's own engine and window.
    zafi::ZafiModuleItem::registerQmlType();
    QQmlEngine engine;
    QQuickWindow window;
    window.resize(size.at(0).toInt(), size.at(1).toInt());
    QQmlComponent scene(&engine);
    scene.setData(kHostScene, QUrl(QStringLiteral("host.qml")));
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(scene.create()));
    if (!root) {
        say(QStringLiteral("host scene failed: ") + scene.errorString());
        return 1;
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    say(QStringLiteral("host scene: %1 items").arg(root->childItems().size()));
    auto* header = root->findChild<QQuickItem*>(QStringLiteral("hostHeader"));
    auto* item = root->findChild<zafi::ZafiModuleItem*>(QStringLiteral("zafiModule"));
    if (!item || !header) {
        say(QStringLiteral("no ZafiModuleItem in the host scene"));
        return 1;
    }

    zafi::InProcessChannel channel;
    std::shared_ptr<zafi::HostChannel> host = channel.hostEnd();
    bool reported = false;
    host_support::recordReports(host, reported);
    QPointer<zafi::ZafiModuleItem> module = item;
    auto systemUi = std::make_shared<zafi::DesktopSystemUi>([&] {
        say(reported ? QStringLiteral("closed after the report") : QStringLiteral("closed before the report"));
        delete module.data(); // the host takes the module's item out of its scene at once
        say(module ? QStringLiteral("item still there") : QStringLiteral("item destroyed in the close callback"));
        QTimer::singleShot(200, qApp, [&] {
            say(QStringLiteral("host still shows: ") + header->property("text").toString());
            qApp->quit();
        });
    });
    QObject::connect(item, &zafi::ZafiModuleItem::closeRequested, &app,
                     [](const zafi::UsageData& usage) { say(QStringLiteral("close requested: ") + usage.toJson()); });
    item->open(zafi::ZafiModule::Platform{channel.moduleEnd(), systemUi});
    if (!item->isOpen()) {
        say(QStringLiteral("the module did not open"));
        return 1;
    }
    window.show();
    item->forceActiveFocus();
    host_support::send(host, keys);

    // Once the first page shows its content (more than a loading state), a screenshot; then
    // Escape until the module asks to close.
    bool shown = false;
    host_support::Poll poll([&](int waited) {
        if (!module)
            return false;
        if (!shown) {
            QStringList texts;
            visibleTexts(module, texts);
            if (texts.size() < 3)
                return false;
            shown = true;
            // The page has settled into its first frame before the picture is taken.
            QTimer::singleShot(1500, qApp, [&] {
                QStringList settled;
                if (module)
                    visibleTexts(module, settled);
                say(QStringLiteral("first page: ") + settled.join(QStringLiteral(" | ")));
                const QImage shot = window.grabWindow();
                say(shot.save(args.at(5)) ? QStringLiteral("screenshot: ") + args.at(5) : QStringLiteral("screenshot failed"));
            });
            return true;
        }
        if (waited % 500 == 0 && waited >= 2500)
            host_support::pressEscape(&window);
        return false;
    });
    return app.exec();
}
