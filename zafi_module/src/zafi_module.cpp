#include "zafi_module/src/zafi_module.h"

#include <zafi/version.h>

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/app/module_language.h"
#include "zafi_components/src/common_widgets/accessible_item.h"
#include "zafi_components/src/common_widgets/image_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_module/src/module_logging.h"
#include "zafi_module/src/zafi_module_testing.h"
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

struct ZafiModule::Private {
    // Replacements for providers of the module's state (ZafiModuleTesting only).
    std::vector<state::Override> overrides;
    Platform platform;
    std::unique_ptr<state::Container> container;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<ModuleContext> context;
    std::unique_ptr<QQuickView> view;
    std::unique_ptr<ModuleLanguage> language;
};

ZafiModule::ZafiModule(Platform platform, QObject* parent) : ZafiModule(std::move(platform), std::make_unique<Private>(), parent)
{ }

ZafiModule::ZafiModule(Platform platform, std::unique_ptr<Private> state, QObject* parent) : QObject(parent), d(std::move(state))
{
    std::vector<state::Override> overrides = std::move(d->overrides);
    d->platform = std::move(platform);
    if (!d->platform.systemUi)
        d->platform.systemUi = std::make_shared<DesktopSystemUi>();

    // The view is portrait-only under a transparent status bar.
    d->platform.systemUi->lockPortrait();
    d->platform.systemUi->setStatusBarColor(Qt::transparent);

    overrides.push_back(hostChannelProvider.overrideWithValue(d->platform.channel));
    overrides.push_back(systemUiProvider.overrideWithValue(
        std::make_shared<DeferredCloseUi>(d->platform.systemUi, [this] { closeFromEventLoop(); })));
    d->container = std::make_unique<state::Container>(std::move(overrides));

    // Creating the bridge registers the host's handler: from now on the host may send keys.
    (void)d->container->read(invokeMethodChannelProvider);

    d->navigator = std::make_unique<Navigator>(nullptr);
    d->shell = std::make_unique<AppShell>(*d->container, *d->navigator);
    d->context = std::make_unique<ModuleContext>(*d->container, *d->navigator, d->shell.get());

    installAccessibleItems();
    d->view = std::make_unique<QQuickView>();
    QQmlEngine* engine = d->view->engine();
    ModuleContext::bind(engine, d->context.get());
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->setUiLanguage(QStringLiteral("en_US"));
    d->language = std::make_unique<ModuleLanguage>(*d->container, engine);
    addImageProviders(engine);
    d->view->setTitle(d->shell->title());
    d->view->setResizeMode(QQuickView::SizeRootObjectToView);
    d->view->setColor(Qt::white);
    d->view->setSource(QUrl(QStringLiteral("qrc:/Zafi/MyApp.qml")));
    // A root view that does not load is a broken build, never a user's problem: say why.
    for (const QQmlError& error : d->view->errors())
        qCritical("%s", qPrintable(error.toString()));
}

ZafiModule::~ZafiModule()
{
    // Nothing may call into a module that is gone.
    if (d->platform.channel)
        d->platform.channel->setMethodCallHandler({});
    d->language.reset();
    if (d->view)
        ModuleContext::unbind(d->view->engine());
    d->view.reset();
    d->shell.reset();
    d->navigator.reset();
    d->container.reset();
}

void ZafiModule::closeFromEventLoop()
{
    const UsageData usage = d->container->read(usageDataManagerProvider);
    // The application, not the module, carries the call: the host may destroy the module in it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [module = QPointer<ZafiModule>(this), ui = d->platform.systemUi, usage] {
            if (!module) {
                qCDebug(lcModule, "the module was destroyed before its view was closed");
                return;
            }
            emit module->closeRequested(usage);
            ui->closeView();
        },
        Qt::QueuedConnection);
}

QString ZafiModule::version()
{
    return QStringLiteral(ZAFI_VERSION_STRING);
}

QQuickView* ZafiModule::view() const
{
    return d->view.get();
}

std::unique_ptr<ZafiModule> ZafiModuleTesting::open(ZafiModule::Platform platform, std::vector<state::Override> overrides)
{
    auto state = std::make_unique<ZafiModule::Private>();
    state->overrides = std::move(overrides);
    return std::unique_ptr<ZafiModule>(new ZafiModule(std::move(platform), std::move(state), nullptr));
}

state::Container& ZafiModuleTesting::container(const ZafiModule& module)
{
    return *module.d->container;
}

Navigator* ZafiModuleTesting::navigator(const ZafiModule& module)
{
    return module.d->navigator.get();
}

} // namespace zafi
