#pragma once
// A module opened offscreen, the way a host opens it, for tests that look at what it shows.
// Link zafi_module and zafi_inspector.
#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>
#include <optional>

#include "inspector.h"
#include "zafi_components/src/common_widgets/media/video_frame_item.h"
#include "zafi_module/src/zafi_module.h"
#include "zafi_module/src/zafi_module_testing.h"
#include "zafi_platform/src/channel/in_process_channel.h"
#include "zafi_state/src/container.h"

namespace zafi::testing {

// Portrait lock and status bar colour are accepted and dropped; only close requests leave a trace
// that a test can check.
struct RecordingUi : SystemUi {
    int closes = 0;
    void lockPortrait() override { }
    void setStatusBarColor(const QColor&) override { }
    void closeView() override { ++closes; }
};

// A ZafiModule with its insides in reach (ZafiModuleTesting): view(), container(), navigator().
class TestedModule {
public:
    TestedModule(ZafiModule::Platform platform, std::vector<state::Override> overrides)
        : _module(ZafiModuleTesting::open(std::move(platform), std::move(overrides)))
    { }
    QQuickView* view() const { return _module->view(); }
    state::Container& container() const { return ZafiModuleTesting::container(*_module); }
    Navigator* navigator() const { return ZafiModuleTesting::navigator(*_module); }
    ZafiModule& module() const { return *_module; }

private:
    std::unique_ptr<ZafiModule> _module;
};

struct OpenModule {
    InProcessChannel pipe;
    std::shared_ptr<RecordingUi> ui = std::make_shared<RecordingUi>();
    QStringList received; // "receiveResult" arguments
    std::unique_ptr<TestedModule> module;
    std::unique_ptr<Inspector> inspector;

    explicit OpenModule(QSize size = QSize(390, 844), std::vector<state::Override> overrides = {})
    {
        pipe.hostEnd()->setMethodCallHandler([this](MethodCall call) -> QCoro::Task<json::value> {
            if (call.method == QLatin1String("receiveResult") && call.arguments.is_string())
                received.append(toQString(call.arguments.get_string()));
            co_return json::value();
        });
        module = std::make_unique<TestedModule>(ZafiModule::Platform{pipe.moduleEnd(), ui}, std::move(overrides));
        module->view()->resize(size);
        module->view()->show();
        inspector = std::make_unique<Inspector>(module->view());
    }

    // Sends "getResult" and waits for its answer; true when it was not an error.
    bool getResult(const QString& keysJson)
    {
        // Host and text are parameters, not captures, because a coroutine keeps its parameters in
        // its own frame while captures stay in the lambda object. waitFor runs a nested event loop
        // until the task ends.
        return QCoro::waitFor([](std::shared_ptr<HostChannel> host, QString text) -> QCoro::Task<bool> {
            try {
                co_await host->invokeMethod(QStringLiteral("getResult"), json::value(toJsonString(text)));
                co_return true;
            } catch (...) {
                co_return false;
            }
        }(pipe.hostEnd(), keysJson));
    }

    bool waitForText(const QString& text, int timeoutMs = 5000)
    {
        QElapsedTimer t;
        t.start();
        // The text is looked up before the clock is read, so one that already shows returns true
        // without waiting.
        while (!inspector->texts().contains(text)) {
            if (t.elapsed() > timeoutMs)
                return false;
            QTest::qWait(20);
        }
        return true;
    }

    // The first visible item with this object name, or null.
    QQuickItem* item(const QString& objectName) const { return findVisible(module->view()->contentItem(), objectName); }
    bool waitForItem(const QString& objectName, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return item(objectName) != nullptr; }, timeoutMs);
    }
    // A page that slides in takes no input until it has arrived.
    bool waitForPages()
    {
        QQuickItem* pages = findPageStack(module->view()->contentItem());
        return !pages || QTest::qWaitFor([pages] { return !pages->property("busy").toBool(); }, 5000);
    }
    // Taps a text once it shows and has come to rest.
    bool tapSettled(const QString& text, int timeoutMs = 8000)
    {
        if (!waitForText(text, timeoutMs) || !waitForPages()) {
            qWarning() << "not shown:" << text << "among" << inspector->texts();
            return false;
        }
        const auto positionOf = [&]() -> std::optional<QPointF> {
            for (const Inspector::Found& f : inspector->visibleTexts())
                if (f.text == text)
                    return f.scenePos;
            return std::nullopt;
        };
        std::optional<QPointF> before = positionOf();
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(40);
            const std::optional<QPointF> now = positionOf();
            if (now && before && *now == *before)
                break;
            before = now;
        }
        const bool tapped = inspector->tap(text);
        if (!tapped)
            qWarning() << "could not tap" << text << "among" << inspector->texts();
        return tapped;
    }

    static QQuickItem* findVisible(QQuickItem* item, const QString& objectName)
    {
        if (!item->isVisible())
            return nullptr;
        if (item->objectName() == objectName)
            return item;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            if (QQuickItem* found = findVisible(child, objectName))
                return found;
        return nullptr;
    }
    static QQuickItem* findPageStack(QQuickItem* item)
    {
        if (item->objectName() == QLatin1String("pageStack"))
            return item;
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            if (QQuickItem* found = findPageStack(child))
                return found;
        return nullptr;
    }

    // Saves a screenshot under the build tree's screenshots/ folder and returns its path.
    // Video frames that reached the video views on screen so far (decoded by the media plugin),
    // those under `root` only when one is given.
    int videoFramesShown(QQuickItem* root = nullptr) const
    {
        int frames = 0;
        QList<QQuickItem*> items{root ? root : module->view()->contentItem()};
        while (!items.isEmpty()) {
            QQuickItem* item = items.takeLast();
            if (auto* video = qobject_cast<VideoFrameItem*>(item); video && item->isVisible())
                frames += video->videoSink()->framesReceived();
            items.append(item->childItems());
        }
        return frames;
    }

    // The file name carries the view's size: "home" at 390 by 844 becomes home-390x844.png.
    // Without ZAFI_BINARY_DIR the folder is made under the working directory.
    QString screenshot(const QString& name)
    {
        const QString dir = qEnvironmentVariable("ZAFI_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        const QSize s = module->view()->size();
        const QString path = QStringLiteral("%1/%2-%3x%4.png").arg(dir, name).arg(s.width()).arg(s.height());
        QTest::qWait(350); // let transitions finish
        inspector->screenshot(path);
        return path;
    }
};

} // namespace zafi::testing
