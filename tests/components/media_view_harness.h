#pragma once
// Media views offscreen, without the rest of the module: a module context (container,
// navigator, App shell) bound to a QQuickView whose content is a piece of QML of the test's.
// Link zafi_components, zafi_componentsplugin, zafi_inspector and zafi_test_support.
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "inspector.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/image_providers.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/theme/bundled_fonts.h"

namespace zafi::test {

struct MediaViewHarness {
    TestHttpServer server;
    QTemporaryDir dir;
    std::shared_ptr<MediaCache> cache;
    std::unique_ptr<state::Container> container;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<ModuleContext> context;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<Inspector> inspector;
    QQuickItem* shown = nullptr;

    // The cache lives in a temporary folder unless `cacheDir` names another.
    explicit MediaViewHarness(QSize size = QSize(390, 844), const QString& cacheDir = {})
    {
        cache = std::make_shared<MediaCache>(cacheDir.isEmpty() ? dir.path() : cacheDir);
        container = std::make_unique<state::Container>(std::vector<state::Override>{mediaCacheProvider.overrideWithValue(cache)});
        navigator = std::make_unique<Navigator>(nullptr);
        shell = std::make_unique<AppShell>(*container, *navigator);
        context = std::make_unique<ModuleContext>(*container, *navigator, shell.get());
        registerBundledFonts();
        view = std::make_unique<QQuickView>();
        ModuleContext::bind(view->engine(), context.get());
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        addImageProviders(view->engine());
        view->setColor(Qt::white);
        view->resize(size);
        view->show();
        inspector = std::make_unique<Inspector>(view.get());
    }

    ~MediaViewHarness()
    {
        clear();
        view.reset();
        // Transfers still running would hold the test server's shutdown.
        (void)QTest::qWaitFor([&] { return cache->downloadsRunning() == 0; }, 5000);
    }

    // Shows `body`, QML inside an item that fills the window ("Column { ... }"); `imports`
    // beyond QtQuick and Zafi may be given.
    QQuickItem* show(const QString& body, const QString& imports = {})
    {
        clear();
        const QString qml = QStringLiteral("import QtQuick\nimport QtQuick.Controls.Basic\nimport Zafi\n") + imports +
                            QStringLiteral("\nItem {\n") + body + QStringLiteral("\n}\n");
        QQmlComponent component(view->engine());
        component.setData(qml.toUtf8(), QUrl(QStringLiteral("qrc:/media_test/Scene.qml")));
        QObject* object = component.create();
        if (!object) {
            qWarning("%s", qPrintable(component.errorString()));
            return nullptr;
        }
        shown = qobject_cast<QQuickItem*>(object);
        shown->setParentItem(view->contentItem());
        shown->setSize(view->size());
        return shown;
    }

    // Removes what is shown; what nothing watches any more is discarded.
    void clear()
    {
        delete shown;
        shown = nullptr;
        container->flush();
    }

    template <class T>
    T* find(const QString& objectName = {}) const
    {
        return shown ? shown->findChild<T*>(objectName) : nullptr;
    }

    QString url(const QString& path) const { return server.baseUrl() + path; }

    // Saves a screenshot under the build tree's screenshots/ folder and returns its path.
    QString screenshot(const QString& name)
    {
        const QString folder = qEnvironmentVariable("ZAFI_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/%2-%3x%4.png").arg(folder, name).arg(view->width()).arg(view->height());
        inspector->screenshot(path);
        return path;
    }

    // True when the item shows a colourful picture (the test clips are colour bars), not a
    // placeholder in greys and beige.
    bool showsPicture(const QQuickItem* item)
    {
        const QRectF area = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        const QImage image = view->grabWindow().copy(area.toAlignedRect());
        int vivid = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2) {
                const QColor c = image.pixelColor(x, y);
                if (c.hsvSaturation() > 150 && c.value() > 90)
                    ++vivid;
            }
        }
        return vivid > 50;
    }
};

} // namespace zafi::test
