#pragma once
// Shared by the tests of the movement health pages (directory, dashboard, health score): the
// host's keys as JSON text and lookups in what the module shows.
#include <QQuickItem>
#include <QQuickView>
#include <QStringList>
#include <algorithm>

#include "tests/support/ui_fixture.h"

namespace zafi::testing {

// "getResult" keys for a module started on `startingPage`; `extra` is appended inside the
// object (e.g. R"(, "dashboard_items": ["minis"])").
inline QString pageKeys(const QString& startingPage, const QString& baseUrl = QStringLiteral("http://127.0.0.1:9"),
                        const QString& extra = {}, const QString& userId = QStringLiteral("user-1"))
{
    return QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "key-1", "userId": "%2", "startingPage": "%3"%4})")
        .arg(baseUrl, userId, startingPage, extra);
}

// The theme part of the keys with shadows switched on or off.
inline QString shadowTheme(bool hide)
{
    return QStringLiteral(R"(, "theme": {"colors": {"hide_drop_shadow": %1}})").arg(hide ? "true" : "false");
}

// Every item below `root`, depth first.
inline QList<QQuickItem*> allItems(QQuickItem* root)
{
    QList<QQuickItem*> out;
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeLast();
        out.append(item);
        todo.append(item->childItems());
    }
    return out;
}

inline bool effectivelyVisible(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    return true;
}

// The visible items with this objectName, top to bottom.
inline QList<QQuickItem*> visibleItemsNamed(OpenModule& m, const QString& objectName)
{
    QList<QQuickItem*> out;
    for (QQuickItem* item : allItems(m.module->view()->contentItem()))
        if (item->objectName() == objectName && effectivelyVisible(item))
            out.append(item);
    std::stable_sort(out.begin(), out.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y(); });
    return out;
}

// Whether a page transition is running (pages take no taps meanwhile).
inline bool pagesBusy(OpenModule& m)
{
    for (QQuickItem* item : allItems(m.module->view()->contentItem()))
        if (item->objectName() == QLatin1String("pageStack") && item->property("busy").toBool())
            return true;
    return false;
}

// The page item showing this route (the first one found), or null.
inline QQuickItem* pageItem(OpenModule& m, const QString& routeName)
{
    for (QQuickItem* item : allItems(m.module->view()->contentItem()))
        if (item->property("routeName").toString() == routeName)
            return item;
    return nullptr;
}

// How many of the visible drop shadows are drawn.
inline int shadowsShown(OpenModule& m)
{
    int n = 0;
    for (QQuickItem* s : visibleItemsNamed(m, QStringLiteral("zafiShadow")))
        n += s->property("shown").toBool() ? 1 : 0;
    return n;
}

// The visible texts that are among `wanted`, top to bottom.
inline QStringList textsAmong(OpenModule& m, const QStringList& wanted)
{
    QStringList out;
    for (const QString& t : m.inspector->texts())
        if (wanted.contains(t))
            out.append(t);
    return out;
}

} // namespace zafi::testing
