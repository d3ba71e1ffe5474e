#pragma once
// What the page layer tells the pages about their life on the stack. MyApp reports each page
// that starts leaving, before its exit transition runs:
//
//   PageLifetime.leaving(pages.currentItem)
//
// and every PageTimer under that page stops for good (see page_timer.h). The page stack also
// reports every page that stops being the current one (covered by a new page, popped, replaced
// or cleared away) through pageDeactivating, which a page that must stop at once watches:
//
//   Connections { target: PageLifetime; function onPageDeactivating(p) { if (p === page) page.leaving = true } }
#include <QObject>
#include <QQmlEngine>

class QQuickItem;

namespace zafi {

class PageLifetime : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    // Stops the timers of the page whose root item (or any object under it) this is: those
    // among its QObject children and those under the items it shows, Loader contents included.
    // Returns how many timers it reached.
    Q_INVOKABLE static int leaving(QObject* page);

    // Called by the page stack when `page` stops being the current page.
    Q_INVOKABLE void deactivating(QObject* page) { emit pageDeactivating(page); }

signals:
    void pageDeactivating(QObject* page);
};

} // namespace zafi
