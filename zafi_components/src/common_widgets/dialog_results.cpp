/*
 * Gives each navigator one DialogResults, made on first use and found again as its direct child,
 * so QML and C++ callers share the same closed() signal.
 */
#include "zafi_components/src/common_widgets/dialog_results.h"

#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/navigation/navigator.h"

namespace zafi {

DialogResults::DialogResults(Navigator& navigator) : QObject(&navigator), _navigator(navigator) { }

DialogResults& DialogResults::of(Navigator& navigator)
{
    if (auto* existing = navigator.findChild<DialogResults*>(QString(), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new DialogResults(navigator);
}

DialogResults* DialogResults::create(QQmlEngine* engine, QJSEngine*)
{
    DialogResults* results = &of(*ModuleContext::of(engine).navigator());
    // The navigator already owns the object as its parent, so the QML engine must not delete it
    // too.
    QJSEngine::setObjectOwnership(results, QJSEngine::CppOwnership);
    return results;
}

bool DialogResults::close(const QString& name, const QVariant& result)
{
    const Route* top = _navigator.top();
    if (!top || !top->isDialog || top->name != name)
        return false;
    // Popping first lets a closed() handler navigate without the dialog on top.
    _navigator.pop();
    emit closed(name, result);
    return true;
}

} // namespace zafi
