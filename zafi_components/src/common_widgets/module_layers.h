#pragma once
// The two layers of the root view, pages (the page stack) and dialogs (one slot per open dialog),
// and which of them a person is using: the top dialog while one is open, otherwise the current
// page. It carries the keyboard for the whole window:
//
//   Tab / Shift+Tab   the next / previous interactive item of the top layer, in reading order
//                     (top to bottom, then left to right), scrolling it into view
//   Escape            presses the top layer's back action (an item with `backAction: true`:
//                     the back and close buttons, a dialog's close button)
//
// Space and Enter are answered by the focused item itself (ZafiTapArea, ZafiButton).
// Items covered by the top layer are hidden from screen readers through AccessibleLayer.
//
//   ModuleLayers { pages: stackView; dialogs: dialogRepeater }   // once, in MyApp
//
// `dialogs` is the Repeater of the dialog slots (its items, bottom to top, are the open dialogs).
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace zafi {

class ModuleLayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* pages READ pages WRITE setPages NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem* dialogs READ dialogs WRITE setDialogs NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem* topLayer READ topLayer NOTIFY topLayerChanged)
public:
    using QObject::QObject;
    ~ModuleLayers() override;

    QQuickItem* pages() const { return _pages; }
    void setPages(QQuickItem* pages);
    QQuickItem* dialogs() const { return _dialogs; }
    void setDialogs(QQuickItem* dialogs);
    // The top dialog's slot, or the current page; null before the first page.
    QQuickItem* topLayer() const;

    // The layers of the window that shows `item` (null outside the module's root view).
    static ModuleLayers* of(const QQuickItem* item);
    // Whether `item` lies in a layer that another one covers.
    bool covers(const QQuickItem* item) const;

    // The interactive items of the top layer a keyboard can reach, in reading order.
    Q_INVOKABLE QList<QQuickItem*> focusChain() const;
    // Moves the keyboard focus to the next (or previous) item of focusChain(); false when empty.
    Q_INVOKABLE bool moveFocus(bool forward);
    // Presses the top layer's back action; false when it has none.
    Q_INVOKABLE bool back();

signals:
    void layersChanged();
    void topLayerChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void updateTop();

private:
    void watch();

    QPointer<QQuickItem> _pages;
    QPointer<QQuickItem> _dialogs;
    QPointer<QQuickItem> _top;
    QPointer<QQuickWindow> _window;
    QList<QMetaObject::Connection> _connections;
};

} // namespace zafi
