#include "zafi_module/src/module_runtime.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/app/module_language.h"
#include "zafi_components/src/common_widgets/accessible_item.h"
#include "zafi_components/src/common_widgets/image_providers.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/module_locale.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_module/src/module_logging.h"
#include "zafi_state/src/container.h"

Q_IMPORT_QML_PLUGIN(ZafiPlugin)

namespace zafi {

namespace {

// The host's SystemUi as the module's state sees it. The close request reaches the host from the
// event loop, never from inside the press that asked for it: a host may destroy the module in its
// close callback, and the QML handler of that press must have returned by then.
class DeferredCloseUi : public SystemUi {
public:
    DeferredCloseUi(std::shared_ptr<SystemUi> host, std::function<void()> close)
        : _host(std::move(host)), _close(std::move(close))
    { }
    void lockPortrait() override { _host->lockPortrait(); }
    void setStatusBarColor(const QColor& color) override { _host->setStatusBarColor(color); }
    void closeView() override { _close(); }

private:
    std::shared_ptr<SystemUi> _host;
    std::function<void()> _close;
};

} // namespace

ModuleRuntime::ModuleRuntime(ZafiModule::Platform platform, std::vector<state::Override> overrides, QObject* owner,
                             CloseRequested closeRequested)
    : _platform(std::move(platform)), _owner(owner), _closeRequested(std::move(closeRequested))
{
    if (!_platform.systemUi())
        _platform.setSystemUi(std::make_shared<DesktopSystemUi>());

    // The view is portrait-only under a transparent status bar.
    _platform.systemUi()->lockPortrait();
    _platform.systemUi()->setStatusBarColor(Qt::transparent);

    overrides.push_back(hostChannelProvider.overrideWithValue(_platform.channel()));
    overrides.push_back(systemUiProvider.overrideWithValue(
        std::make_shared<DeferredCloseUi>(_platform.systemUi(), [this] { closeFromEventLoop(); })));
    _container = std::make_unique<state::Container>(std::move(overrides));

    // Creating the bridge registers the host's handler: from now on the host may send keys.
    (void)_container->read(invokeMethodChannelProvider);

    _navigator = std::make_unique<Navigator>(nullptr);
    _shell = std::make_unique<AppShell>(*_container, *_navigator);
    _context = std::make_unique<ModuleContext>(*_container, *_navigator, _shell.get());
    _language = std::make_unique<ModuleLanguage>(*_container);
    // The spoken fallback speaks the user's language too (a voice of it where the engine has
    // one). Only a change reaches the factory: in English nothing is made at start-up.
    _speechLocale = std::make_unique<state::Subscription>(_container->listen(moduleLocaleProvider, [this](const QString& tag) {
        if (const std::shared_ptr<SpeechEngineFactory> speech = _container->read(speechEngineFactoryProvider))
            speech->setLocale(tag.isEmpty() ? QLocale(QLocale::English) : QLocale(tag));
    }));
    installAccessibleItems();
}

ModuleRuntime::~ModuleRuntime()
{
    // Nothing may call into a module that is gone.
    if (_platform.channel())
        _platform.channel()->setMethodCallHandler({});
    _speechLocale.reset();
    _language.reset();
    _shell.reset();
    _navigator.reset();
    _container.reset();
}

namespace {
void addModuleImports(QQmlEngine* engine)
{
    engine->addImportPath(QStringLiteral("qrc:/"));
}
} // namespace

std::unique_ptr<QQmlComponent> ModuleRuntime::compileRootAhead(QQmlEngine* engine)
{
    addModuleImports(engine);
    return std::make_unique<QQmlComponent>(engine, rootUrl(), QQmlComponent::Asynchronous);
}

void ModuleRuntime::prepare(QQmlEngine* engine)
{
    ModuleContext::bind(engine, _context.get());
    addModuleImports(engine);
    engine->setUiLanguage(QStringLiteral("en_US"));
    addImageProviders(engine);
    _language->addEngine(engine);
}

void ModuleRuntime::release(QQmlEngine* engine)
{
    _language->removeEngine(engine);
    ModuleContext::unbind(engine);
}

QUrl ModuleRuntime::rootUrl()
{
    return QUrl(QStringLiteral("qrc:/Zafi/MyApp.qml"));
}

QString ModuleRuntime::title() const
{
    return _shell->title();
}

state::Container& ModuleRuntime::container() const
{
    return *_container;
}

Navigator* ModuleRuntime::navigator() const
{
    return _navigator.get();
}

void ModuleRuntime::closeFromEventLoop()
{
    const UsageData usage = _container->read(usageDataManagerProvider);
    // The application, not the module, carries the call: the host may destroy the module in it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [owner = _owner, closeRequested = _closeRequested, ui = _platform.systemUi(), usage] {
            if (!owner) {
                qCDebug(lcModule, "the module was destroyed before its view was closed");
                return;
            }
            closeRequested(usage);
            ui->closeView();
        },
        Qt::QueuedConnection);
}

} // namespace zafi
