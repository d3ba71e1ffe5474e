/*
 * Keeps pages and dialogs in one ordered stack and reports changes to two mirrors: pages through
 * signals, dialogs through the dialog model. An open dialog is thus held twice, and both copies
 * have to come and go together. The stack is updated before a signal goes out, so a listener that
 * reads it sees the new state.
 */
#include "zafi_components/src/navigation/navigator.h"

#include "zafi_components/src/navigation/routes.h"

namespace zafi {

Navigator::Navigator(QObject* parent) : QObject(parent) { }

QList<Route> Navigator::routes() const
{
    QList<Route> out;
    out.reserve(_stack.size());
    for (const Entry& e : _stack)
        out.append(e.route);
    return out;
}

QVariantMap Navigator::pageSpec(const Route& route) const
{
    QVariantMap properties = route.arguments;
    properties.insert(QStringLiteral("routeName"), route.name);
    return {{QStringLiteral("url"), componentUrl(route)}, {QStringLiteral("properties"), properties}};
}

QVariantList Navigator::pageSpecs() const
{
    QVariantList specs;
    for (const Entry& e : _stack)
        if (!e.route.isDialog)
            specs.append(pageSpec(e.route));
    return specs;
}

int Navigator::pageCount() const
{
    int n = 0;
    for (const Entry& e : _stack)
        n += e.route.isDialog ? 0 : 1;
    return n;
}

void Navigator::push(const Route& route)
{
    if (!route.isValid() || componentUrl(route).isEmpty())
        return;
    // The key counter only goes up, so the same route pushed twice gives two distinct entries.
    _stack.append({route, _nextKey++});
    if (route.isDialog)
        _dialogs.append(route, _stack.last().key);
    else
        emit pagePushed(pageSpec(route));
    emit changed();
}

void Navigator::popTop()
{
    const Entry top = _stack.takeLast();
    // Dialogs keep their stack order, so a dialog on top of the stack is also the last row of the
    // model.
    if (top.route.isDialog)
        _dialogs.removeFrom(int(_dialogs._entries.size()) - 1);
}

void Navigator::replace(const Route& route)
{
    if (!route.isValid() || componentUrl(route).isEmpty())
        return;
    if (_stack.isEmpty()) {
        push(route);
        return;
    }
    const bool wasDialog = _stack.last().route.isDialog;
    if (wasDialog || route.isDialog) {
        // A dialog and a page do not share a layer: take the old one away, then show the new one.
        popTop();
        if (!wasDialog)
            emit pagesPopped(pageCount());
        push(route);
        return;
    }
    _stack.last() = {route, _nextKey++};
    emit pageReplaced(pageSpec(route));
    emit changed();
}

bool Navigator::pop()
{
    if (!canPop())
        return false;
    const bool wasDialog = _stack.last().route.isDialog;
    popTop();
    // The signal carries the pages that remain, not the number removed: popping the third page
    // emits 2.
    if (!wasDialog)
        emit pagesPopped(pageCount());
    emit changed();
    return true;
}

void Navigator::popUntil(const QString& name)
{
    const int before = pageCount();
    bool popped = false;
    while (canPop() && _stack.last().route.name != name) {
        popTop();
        popped = true;
    }
    if (!popped)
        return;
    // Closing dialogs alone leaves the page count as it was, and the page layer hears nothing.
    // With pages A and B under a dialog, popUntil("A") removes two entries and emits
    // pagesPopped(1) once.
    if (pageCount() != before)
        emit pagesPopped(pageCount());
    emit changed();
}

void Navigator::reset(const Route& route)
{
    // An invalid route passes this check and leaves the stack empty; a valid one without a
    // component changes nothing.
    if (route.isValid() && componentUrl(route).isEmpty())
        return;
    _stack.clear();
    _dialogs.removeFrom(0);
    if (route.isValid())
        _stack.append({route, _nextKey++});
    emit pagesReset(pageSpec(route));
    emit changed();
}

} // namespace zafi
