/*
 * Assembles the running module from the host's platform seams and takes it apart again. The
 * constructor builds in dependency order: state container, navigator, shell, QML context, and last
 * the view that loads the root QML. The channel and system UI enter the container as provider
 * overrides, so code that reads those providers gets the host's objects. The destructor first cuts
 * the host off, then releases the view before the state behind it.
 */
#include "zafi_module/src/zafi_module.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>

#include "zafi_components/src/app/app_shell.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/accessible_item.h"
#include "zafi_components/src/common_widgets/image_providers.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/services/method_channel_service.h"
#include "zafi_components/src/services/platform_providers.h"
#include "zafi_state/src/container.h"

// A statically linked QML plugin has to be imported by name, or its types are not registered with
// the engine.
Q_IMPORT_QML_PLUGIN(ZafiPlugin)

namespace zafi {

struct ZafiModule::Private {
    Platform platform;
    std::unique_ptr<state::Container> container;
    std::unique_ptr<Navigator> navigator;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<ModuleContext> context;
    std::unique_ptr<QQuickView> view;
};

ZafiModule::ZafiModule(Platform platform, QObject* parent) : ZafiModule(std::move(platform), {}, parent) { }

ZafiModule::ZafiModule(Platform platform, std::vector<state::Override> overrides, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>())
{
    d->platform = std::move(platform);
    // Filled in before first use, so the code below can call systemUi without a null check.
    if (!d->platform.systemUi)
        d->platform.systemUi = std::make_shared<DesktopSystemUi>();

    // The view is portrait-only under a transparent status bar.
    d->platform.systemUi->lockPortrait();
    d->platform.systemUi->setStatusBarColor(Qt::transparent);

    overrides.push_back(hostChannelProvider.overrideWithValue(d->platform.channel));
    overrides.push_back(systemUiProvider.overrideWithValue(d->platform.systemUi));
    d->container = std::make_unique<state::Container>(std::move(overrides));

    // Creating the bridge registers the host's handler: from now on the host may send keys.
    (void)d->container->read(invokeMethodChannelProvider);

    d->navigator = std::make_unique<Navigator>(nullptr);
    d->shell = std::make_unique<AppShell>(*d->container, *d->navigator);
    d->context = std::make_unique<ModuleContext>(*d->container, *d->navigator, d->shell.get());

    installAccessibleItems();
    d->view = std::make_unique<QQuickView>();
    QQmlEngine* engine = d->view->engine();
    // The context is bound, and the import path and image providers are added, before setSource(),
    // because loading the root QML may already need them.
    ModuleContext::bind(engine, d->context.get());
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->setUiLanguage(QStringLiteral("en_US"));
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
    // The engine belongs to the view, so the context has to be unbound while the view still
    // exists.
    if (d->view)
        ModuleContext::unbind(d->view->engine());
    // The view goes first and the container last, because the shell was built on the navigator and
    // the container.
    d->view.reset();
    d->shell.reset();
    d->navigator.reset();
    d->container.reset();
}

QString ZafiModule::version()
{
    return QStringLiteral(ZAFI_VERSION);
}

QQuickView* ZafiModule::view() const
{
    // The module keeps ownership; the pointer is dead once the module is destroyed.
    return d->view.get();
}
state::Container& ZafiModule::container() const
{
    return *d->container;
}
Navigator* ZafiModule::navigator() const
{
    return d->navigator.get();
}

} // namespace zafi
