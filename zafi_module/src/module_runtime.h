#pragma once
// One running module, whatever shows it: the platform seams, the state container with the host
// bridge registered on the channel, the navigator, the shell, and the QML engine setup its views
// need. ZafiModule shows it in a QQuickView of its own, ZafiModuleItem in a host's scene; both
// start and close it through this class.
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "zafi_module/src/zafi_module.h"

class QQmlComponent;
class QQmlEngine;

namespace zafi {
class AppShell;
class ModuleContext;
class ModuleLanguage;
class Navigator;
namespace state {
class Container;
class Override;
class Subscription;
} // namespace state

class ModuleRuntime {
public:
    // Runs when the user has left and the report has been handed to the host (or its hand-over
    // failed): from the event loop, only while `owner` lives, just before SystemUi::closeView().
    using CloseRequested = std::function<void(const UsageData&)>;

    // Locks the orientation, colours the status bar and registers the host's handler: from
    // now on the host may send keys. `overrides` replace providers of the state (tests only).
    ModuleRuntime(ZafiModule::Platform platform, std::vector<state::Override> overrides, QObject* owner,
                  CloseRequested closeRequested);
    // Unregisters the handler: nothing may call into a module that is gone. The engines set up
    // with prepare() must have let go of the module's objects by then (release()).
    ~ModuleRuntime();
    ModuleRuntime(const ModuleRuntime&) = delete;
    ModuleRuntime& operator=(const ModuleRuntime&) = delete;

    // Binds `engine` to this module and gives it the module's imports, language and images.
    void prepare(QQmlEngine* engine);
    // Unbinds an engine set up with prepare().
    void release(QQmlEngine* engine);
    // The root view's QML, the page stack and the dialog layer.
    static QUrl rootUrl();
    // Starts compiling the root view (and the module's types) on the engine's loader thread, so
    // that this thread builds the runtime meanwhile: call it before constructing the runtime and
    // keep the component until the root view is loaded, which then finds it compiled (measured:
    // 2.6 ms of a 50 ms start).
    [[nodiscard]] static std::unique_ptr<QQmlComponent> compileRootAhead(QQmlEngine* engine);
    // The window title the shell gives.
    QString title() const;

    state::Container& container() const;
    Navigator* navigator() const;

private:
    void closeFromEventLoop();

    ZafiModule::Platform _platform;
    QPointer<QObject> _owner;
    CloseRequested _closeRequested;
    std::unique_ptr<state::Container> _container;
    std::unique_ptr<Navigator> _navigator;
    std::unique_ptr<AppShell> _shell;
    std::unique_ptr<ModuleContext> _context;
    std::unique_ptr<ModuleLanguage> _language;
    std::unique_ptr<state::Subscription> _speechLocale; // tells the speech engines the language
};

} // namespace zafi
