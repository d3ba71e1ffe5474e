#pragma once
// The navigation stack of the module. It is the one truth about which pages and dialogs are
// open; the QML page stack and the dialog layer only mirror it through the signals below.
#include <QAbstractListModel>
#include <QObject>
#include <functional>

#include "zafi_components/src/navigation/dialog_model.h"
#include "zafi_components/src/navigation/route.h"

namespace zafi {

// QML reaches the module's navigator as the singleton `Navigator` (app/navigator_singleton.h).
class Navigator : public QObject {
    Q_OBJECT
    Q_PROPERTY(int depth READ depth NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    Q_PROPERTY(QString topName READ topName NOTIFY changed)
    Q_PROPERTY(QAbstractItemModel* dialogs READ dialogs CONSTANT)
public:
    explicit Navigator(QObject* parent);

    // push, replace and reset refuse a route whose QML is missing (logged as critical): a broken
    // build shows an error in the log, never a page that silently stands in for the real one.
    Q_INVOKABLE void push(const zafi::Route& route);
    // Replaces the route on top with this one.
    Q_INVOKABLE void replace(const zafi::Route& route);
    // Removes the top route; false (and nothing changes) when only the first page is left.
    Q_INVOKABLE bool pop();
    // Pops until the top route has this name; stops at the first page if none has it.
    Q_INVOKABLE void popUntil(const QString& name);
    // Drops everything and starts again on this route.
    Q_INVOKABLE void reset(const zafi::Route& route);
    bool canPop() const { return _stack.size() > 1; }

    int depth() const { return int(_stack.size()); }
    QString topName() const { return _stack.isEmpty() ? QString() : _stack.last().route.name; }
    const Route* top() const { return _stack.isEmpty() ? nullptr : &_stack.last().route; }
    QList<Route> routes() const;
    QAbstractItemModel* dialogs() { return &_dialogs; }

    // What the page layer shows for a route: {"url": ..., "properties": {...}}.
    Q_INVOKABLE QVariantMap pageSpec(const zafi::Route& route) const;
    // The specs of every page on the stack, bottom first (for a mirror that starts late).
    Q_INVOKABLE QVariantList pageSpecs() const;

signals:
    void changed();
    // For the page mirror (pages only; dialogs go through the dialog model).
    void pagePushed(const QVariantMap& spec);
    void pageReplaced(const QVariantMap& spec);
    void pagesPopped(int depth); // pop pages until this many are left
    void pagesReset(const QVariantMap& spec);

private:
    struct Entry {
        Route route;
        int key;
    };
    int pageCount() const;
    void popTop();

    QList<Entry> _stack;
    DialogModel _dialogs;
    int _nextKey = 1;
};

} // namespace zafi
