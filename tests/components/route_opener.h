#pragma once
// Opens a route in a module under test as the navigator does, and finds the item that shows it.
#include <QQuickItem>
#include <QTest>

#include "tests/support/ui_fixture.h"
#include "zafi_components/src/navigation/navigator.h"

namespace zafi::testing {

inline QQuickItem* findDialog(QQuickItem* item, const QString& name)
{
    if (item->objectName() == QLatin1String("dialogSlot") && item->property("name").toString() == name) {
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            if (child->inherits("QQuickLoader"))
                return child->property("item").value<QQuickItem*>();
        return nullptr;
    }
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        if (QQuickItem* found = findDialog(child, name))
            return found;
    return nullptr;
}

// Opens the route (a page as the only page, a dialog above the first page) and returns the item
// that shows it, or null when none showed within 5 s.
inline QQuickItem* openRoute(OpenModule& m, const Route& route)
{
    Navigator& nav = *m.module->navigator();
    if (route.isDialog) {
        nav.push(route);
        QQuickItem* dialog = nullptr;
        const auto shown = [&] { return (dialog = findDialog(m.module->view()->contentItem(), route.name)) != nullptr; };
        return QTest::qWaitFor(shown, 5000) ? dialog : nullptr;
    }
    nav.reset(route);
    QQuickItem* pages = OpenModule::findPageStack(m.module->view()->contentItem());
    return pages ? pages->property("currentItem").value<QQuickItem*>() : nullptr;
}

} // namespace zafi::testing
