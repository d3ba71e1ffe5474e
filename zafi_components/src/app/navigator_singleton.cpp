/*
 * Gives QML the module's own navigator, marked as C++-owned so that the engine never deletes it.
 */
#include "zafi_components/src/app/navigator_singleton.h"

#include "zafi_components/src/app/module_context.h"

namespace zafi {

Navigator* NavigatorSingleton::create(QQmlEngine* engine, QJSEngine*)
{
    Navigator* navigator = ModuleContext::of(engine).navigator();
    QJSEngine::setObjectOwnership(navigator, QJSEngine::CppOwnership);
    return navigator;
}

} // namespace zafi
