#include "zafi_module/src/zafi_module_item.h"

#include <zafi/version.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include "zafi_module/src/module_logging.h"
#include "zafi_module/src/module_runtime.h"
#include "zafi_state/src/container.h"

namespace zafi {

struct ZafiModuleItem::Private {
    std::unique_ptr<ModuleRuntime> runtime;
    // The engine the module's QML runs in, and the root view it made (a child item of this one).
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickItem> root;
};

ZafiModuleItem::ZafiModuleItem(QQuickItem* parent) : QQuickItem(parent), d(std::make_unique<Private>())
{
    // The keyboard goes on to the module's page stack when the host gives this item the focus.
    setFlag(ItemIsFocusScope);
}

ZafiModuleItem::~ZafiModuleItem()
{
    if (!d->runtime)
        return;
    d->root.reset();
    d->runtime->release(d->engine.get());
    d->engine.reset();
    d->runtime.reset();
}

void ZafiModuleItem::open(ZafiModule::Platform platform)
{
    if (d->runtime) {
        qCWarning(lcModule, "ZafiModuleItem::open: the module is open already; the second call is ignored");
        return;
    }
    d->engine = std::make_unique<QQmlEngine>();
    const std::unique_ptr<QQmlComponent> ahead = ModuleRuntime::compileRootAhead(d->engine.get());
    d->runtime = std::make_unique<ModuleRuntime>(std::move(platform), std::vector<state::Override>{}, this,
                                                 [this](const UsageData& usage) { emit closeRequested(usage); });
    d->runtime->prepare(d->engine.get());
    QQmlComponent component(d->engine.get(), ModuleRuntime::rootUrl());
    // In the scene before its bindings settle, so that what it reads of its window is the host's.
    QObject* created = component.beginCreate(d->engine->rootContext());
    auto* root = qobject_cast<QQuickItem*>(created);
    if (!root) {
        // A root view that does not load is a broken build, never a user's problem: say why.
        for (const QQmlError& error : component.errors())
            qCritical("%s", qPrintable(error.toString()));
        delete created;
        return;
    }
    d->root.reset(root);
    root->setParentItem(this);
    root->setSize(size());
    root->setFocus(true);
    component.completeCreate();
    emit openedChanged();
}

bool ZafiModuleItem::isOpen() const
{
    return d->root != nullptr;
}

void ZafiModuleItem::registerQmlType()
{
    qmlRegisterType<ZafiModuleItem>("Zafi.Host", ZAFI_VERSION_MAJOR, 0, "ZafiModuleItem");
}

void ZafiModuleItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (d->root)
        d->root->setSize(newGeometry.size());
}

} // namespace zafi
