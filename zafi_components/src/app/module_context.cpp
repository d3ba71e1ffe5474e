/*
 * Keeps one process-wide table from QML engine to module context. Binding an engine also ties the
 * entry's removal to the engine's destruction, and of ends the program when a lookup finds
 * nothing.
 */
#include "zafi_components/src/app/module_context.h"

#include <QHash>
#include <QQmlEngine>

namespace zafi {

namespace {
QHash<const QQmlEngine*, ModuleContext*>& registry()
{
    static QHash<const QQmlEngine*, ModuleContext*> contexts;
    return contexts;
}
} // namespace

void ModuleContext::bind(QQmlEngine* engine, ModuleContext* context)
{
    registry().insert(engine, context);
    // The engine pointer serves only as a key here, as the engine is already being destroyed.
    QObject::connect(engine, &QObject::destroyed, [engine] { registry().remove(engine); });
}

void ModuleContext::unbind(QQmlEngine* engine)
{
    registry().remove(engine);
}

ModuleContext* ModuleContext::find(QQmlEngine* engine)
{
    return registry().value(engine, nullptr);
}

ModuleContext& ModuleContext::of(QQmlEngine* engine)
{
    ModuleContext* context = find(engine);
    if (!context)
        qFatal("A module view was created outside a module's QML engine");
    return *context;
}

ModuleContext& ModuleContext::of(const QObject* qmlObject)
{
    // An object without an engine gives null, which isn't in the table, so the call aborts.
    return of(qmlEngine(qmlObject));
}

} // namespace zafi
