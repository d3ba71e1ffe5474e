#pragma once
// What the page layer tells the pages about their life on the stack. MyApp reports each page
// that starts leaving, before its exit transition runs:
//
//   PageLifetime.leaving(pages.currentItem)
//
// and every PageTimer under that page stops for good (see page_timer.h).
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
};

} // namespace zafi
