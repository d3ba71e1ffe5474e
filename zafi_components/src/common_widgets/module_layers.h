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
// The focus follows the top layer, so that a screen reader (which reads what gets the focus)
// reads each new page and dialog: on every page change (push, replace, pop, a new first page)
// it goes to the page's heading (its first control when it has none), into a dialog when it
// opens (its heading, so the dialog's title is read), and back to the control that opened the
// dialog when it closes. A page still loading gets it once its heading or a control is there;
// a page whose focused item goes away (a view made anew) puts it on its heading again.
// Without a screen reader only a heading takes it (a control would show its focus ring).
//
//   ModuleLayers { pages: stackView; dialogs: dialogRepeater }   // once, in MyApp
//
// `dialogs` is the Repeater of the dialog slots (its items, bottom to top, are the open dialogs).
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QElapsedTimer>
#include <QTimer>

namespace zafi {

class ModuleLayers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* pages READ pages WRITE setPages NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem* dialogs READ dialogs WRITE setDialogs NOTIFY layersChanged)
    Q_PROPERTY(QQuickItem* topLayer READ topLayer NOTIFY topLayerChanged)
public:
    explicit ModuleLayers(QObject* parent = nullptr);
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
    // Where the focus goes when `layer` comes on top: its first heading in reading order, else
    // (while a screen reader listens: the control's focus ring shows) its first control; null
    // while it has neither.
    QQuickItem* landingItem(QQuickItem* layer) const;
    // Presses the top layer's back action; false when it has none.
    Q_INVOKABLE bool back();
    // Tells a screen reader, politely, what happened by itself (an exercise ended, the next one
    // starts): the root view shows it as a notification, which screen readers read. The same text
    // again within a moment is dropped, so a state that is set twice is read once; while the
    // focus is on its way to a new page or view, it waits until the focus has been read.
    Q_INVOKABLE void announce(const QString& text);

signals:
    void layersChanged();
    void topLayerChanged();
    void announced(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void updateTop();

private:
    void watch();
    void placeFocus();
    void focusMoved();
    void flushAnnouncements();
    QList<QQuickItem*> dialogSlots() const;

    // An open dialog and the item that had the focus when it opened.
    struct OpenDialog {
        QPointer<QQuickItem> slot;
        QPointer<QQuickItem> opener;
    };
    QList<OpenDialog> _openDialogs;
    // Where the focus goes back to when the top layer changes next (a closed dialog's opener).
    QPointer<QQuickItem> _returnTo;
    QTimer _focusTimer;
    int _focusTries = 0;
    // The heading or control of the top layer that has the focus (null when none does).
    QPointer<QQuickItem> _focused;
    bool _hadFocus = false;
    QString _lastAnnouncement;
    QStringList _pendingAnnouncements;
    QElapsedTimer _sinceAnnouncement;

    QPointer<QQuickItem> _pages;
    QPointer<QQuickItem> _dialogs;
    QPointer<QQuickItem> _top;
    QPointer<QQuickWindow> _window;
    QList<QMetaObject::Connection> _connections;
};

} // namespace zafi
