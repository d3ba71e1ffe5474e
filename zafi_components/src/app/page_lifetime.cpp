#include "zafi_components/src/app/page_lifetime.h"

#include "zafi_components/src/app/page_timer.h"

#include <QQuickItem>
#include <QSet>

namespace zafi {

namespace {
// Objects made by QML are children of the object that declared them, and items shown by a
// Loader or a Repeater are children of their visual parent: walking both trees reaches them.
void collect(QObject* object, QSet<QObject*>& seen, QList<PageTimer*>& timers)
{
    if (seen.contains(object))
        return;
    seen.insert(object);
    if (auto* timer = qobject_cast<PageTimer*>(object))
        timers.append(timer);
    const QObjectList children = object->children();
    for (QObject* child : children)
        collect(child, seen, timers);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const QList<QQuickItem*> shown = item->childItems();
        for (QQuickItem* child : shown)
            collect(child, seen, timers);
    }
}
} // namespace

int PageLifetime::leaving(QObject* page)
{
    if (!page)
        return 0;
    QSet<QObject*> seen;
    QList<PageTimer*> timers;
    collect(page, seen, timers);
    for (PageTimer* timer : std::as_const(timers))
        timer->leavePage();
    return int(timers.size());
}

} // namespace zafi
