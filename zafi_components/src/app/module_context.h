#pragma once
// What the views of one running module share: its state container and its navigator. Each
// QML engine that shows the module is bound to exactly one context, so that QML singletons and
// view models created by QML reach the module that shows them.
#include <QObject>
#include <QPointer>

class QQmlEngine;

namespace zafi::state {
class Container;
}

namespace zafi {
class Navigator;
class AppShell;

class ModuleContext {
public:
    // The shell is absent in tests that run views without the whole module.
    ModuleContext(state::Container& container, Navigator& navigator, AppShell* appShell = nullptr)
        : _container(container), _navigator(navigator), _appShell(appShell)
    { }
    state::Container& container() const { return _container; }
    Navigator* navigator() const { return &_navigator; }
    AppShell* appShell() const { return _appShell; }

    // Binds a context to an engine for the engine's lifetime (or until unbound).
    static void bind(QQmlEngine* engine, ModuleContext* context);
    static void unbind(QQmlEngine* engine);
    // The context of the engine that created this QML object (or of this engine). A QML object
    // outside any module is a programming error: it aborts with a clear message.
    static ModuleContext& of(const QObject* qmlObject);
    static ModuleContext& of(QQmlEngine* engine);
    static ModuleContext* find(QQmlEngine* engine);

private:
    state::Container& _container;
    Navigator& _navigator;
    AppShell* _appShell;
};

} // namespace zafi
