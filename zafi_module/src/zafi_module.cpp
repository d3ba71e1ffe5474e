/*
 * Runs the module in a QQuickView of its own. The public constructor and ZafiModuleTesting::open()
 * both end in the private constructor; they differ in that the second puts overrides into the
 * Private state first. That constructor creates the view, gives the view's engine to a
 * ModuleRuntime and then loads the root QML, and the destructor takes these apart in a fixed
 * order. Platform carries the host's channel and system UI into the runtime as a copy-on-write
 * value.
 */
#include "zafi_module/src/zafi_module.h"

#include <zafi/version.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include "zafi_module/src/module_runtime.h"
#include "zafi_module/src/zafi_module_testing.h"
#include "zafi_state/src/container.h"

namespace zafi {

// Copying this copies two shared pointers, so Platforms that have separated still refer to the
// same channel and system UI objects.
class ZafiModule::Platform::Data : public QSharedData {
public:
    std::shared_ptr<HostChannel> channel;
    std::shared_ptr<SystemUi> systemUi;
};

ZafiModule::Platform::Platform(std::shared_ptr<HostChannel> channel, std::shared_ptr<SystemUi> systemUi) : d(new Data)
{
    d->channel = std::move(channel);
    d->systemUi = std::move(systemUi);
}
// Defaulted here and not in the header because QSharedDataPointer needs the complete Data to copy
// or delete it.
ZafiModule::Platform::Platform(const Platform& other) = default;
ZafiModule::Platform::Platform(Platform&& other) noexcept = default;
ZafiModule::Platform& ZafiModule::Platform::operator=(const Platform& other) = default;
ZafiModule::Platform& ZafiModule::Platform::operator=(Platform&& other) noexcept = default;
ZafiModule::Platform::~Platform() = default;

std::shared_ptr<HostChannel> ZafiModule::Platform::channel() const
{
    return d->channel;
}
void ZafiModule::Platform::setChannel(std::shared_ptr<HostChannel> channel)
{
    // Non-const access through `d` detaches first, so other Platforms that shared this data keep
    // their old channel.
    d->channel = std::move(channel);
}
std::shared_ptr<SystemUi> ZafiModule::Platform::systemUi() const
{
    return d->systemUi;
}
void ZafiModule::Platform::setSystemUi(std::shared_ptr<SystemUi> systemUi)
{
    d->systemUi = std::move(systemUi);
}

struct ZafiModule::Private {
    // Replacements for providers of the module's state (ZafiModuleTesting only).
    std::vector<state::Override> overrides;
    std::unique_ptr<ModuleRuntime> runtime;
    std::unique_ptr<QQuickView> view;
};

ZafiModule::ZafiModule(Platform platform, QObject* parent) : ZafiModule(std::move(platform), std::make_unique<Private>(), parent)
{ }

ZafiModule::ZafiModule(Platform platform, std::unique_ptr<Private> state, QObject* parent) : QObject(parent), d(std::move(state))
{
    d->view = std::make_unique<QQuickView>();
    // Held until the constructor returns, so the component outlives the setSource() call below.
    const std::unique_ptr<QQmlComponent> ahead = ModuleRuntime::compileRootAhead(d->view->engine());
    // The overrides are moved out, leaving `d->overrides` empty from here on. The callback
    // captures `this`, which holds because the destructor destroys the runtime.
    d->runtime = std::make_unique<ModuleRuntime>(std::move(platform), std::move(d->overrides), this,
                                                 [this](const UsageData& usage) { emit closeRequested(usage); });
    // Must come before setSource(), so that the engine is prepared when the root QML first runs in
    // it.
    d->runtime->prepare(d->view->engine());
    d->view->setTitle(d->runtime->title());
    d->view->setResizeMode(QQuickView::SizeRootObjectToView);
    d->view->setColor(Qt::white);
    d->view->setSource(ModuleRuntime::rootUrl());
    // A root view that does not load is a broken build, never a user's problem: say why.
    for (const QQmlError& error : d->view->errors())
        qCritical("%s", qPrintable(error.toString()));
}

ZafiModule::~ZafiModule()
{
    // The view owns the engine, so the runtime lets go of it while it still exists. The view then
    // takes the QML objects and engine with it, and the runtime goes last because that QML may use
    // it until then.
    d->runtime->release(d->view->engine());
    d->view.reset();
    d->runtime.reset();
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
    // Plain `new`, since std::make_unique cannot reach the private constructor that this class may
    // call as a friend.
    return std::unique_ptr<ZafiModule>(new ZafiModule(std::move(platform), std::move(state), nullptr));
}

state::Container& ZafiModuleTesting::container(const ZafiModule& module)
{
    // The reference is good only while `module` lives.
    return module.d->runtime->container();
}

Navigator* ZafiModuleTesting::navigator(const ZafiModule& module)
{
    return module.d->runtime->navigator();
}

} // namespace zafi
