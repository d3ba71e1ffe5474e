/*
 * Routes a window's Tab, Shift+Tab and Escape keys to whichever layer is on top. Setting the pages
 * or dialogs item runs watch(), which rebuilds the signal connections and moves the event filter
 * to the window that holds the pages. Key presses then reach eventFilter(), which calls
 * moveFocus() or back(); both ask topLayer() afresh and walk its visible, enabled items in reading
 * order. The instance also registers itself as a property of the window, so of() can find it from
 * an item shown there.
 */
#include "module_layers.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>

#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {

constexpr const char* kWindowProperty = "_zafiModuleLayers";

bool isInteractiveRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::Slider:
    case QAccessible::ComboBox:
    case QAccessible::Link:
    case QAccessible::SpinBox: return true;
    default: return false;
    }
}

// Whether a screen reader sees `item` as something to operate.
bool isInteractive(QQuickItem* item)
{
    // An item without accessibility information yields a null interface and so counts as not
    // interactive.
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface && iface->isValid() && isInteractiveRole(iface->role());
}

// Depth first, parents before children. `item` itself is not tested, and a hidden or disabled
// child drops its whole subtree. The search goes on below a match, so nested matches are collected
// too.
void collect(QQuickItem* item, QList<QQuickItem*>& out, bool (*wanted)(QQuickItem*))
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || !child->isEnabled())
            continue;
        if (wanted(child))
            out.append(child);
        collect(child, out, wanted);
    }
}

// Rows top to bottom (an item belongs to a row when its middle lies within the row's first item),
// each row left to right.
void sortInReadingOrder(QList<QQuickItem*>& items)
{
    auto rect = [](QQuickItem* i) { return i->mapRectToScene(QRectF(0, 0, i->width(), i->height())); };
    std::stable_sort(items.begin(), items.end(), [&](QQuickItem* a, QQuickItem* b) { return rect(a).top() < rect(b).top(); });
    QList<QQuickItem*> ordered;
    // Items are sorted by top here, so a row ends at the first item whose middle lies below the
    // bottom of the row's first item. With a first item spanning 0 to 40, one spanning 10 to 60
    // (middle 35) joins the row, while one spanning 30 to 70 (middle 50) starts the next.
    for (qsizetype start = 0; start < items.size();) {
        const QRectF first = rect(items[start]);
        qsizetype end = start + 1;
        while (end < items.size()) {
            const QRectF r = rect(items[end]);
            if (r.center().y() > first.bottom())
                break;
            ++end;
        }
        QList<QQuickItem*> row = items.mid(start, end - start);
        std::stable_sort(row.begin(), row.end(), [&](QQuickItem* a, QQuickItem* b) { return rect(a).left() < rect(b).left(); });
        ordered.append(row);
        start = end;
    }
    items = ordered;
}

// Scrolls every Flickable around `item` so that the item is in view.
void scrollIntoView(QQuickItem* item)
{
    // Goes from the innermost Flickable outwards; the position is mapped anew at each level, so it
    // includes the scrolling just done further in.
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const qreal viewport = p->height();
        const qreal top = p->property("originY").toReal();
        const qreal bottom = top + p->property("contentHeight").toReal();
        qreal y = p->property("contentY").toReal();
        // With a viewport of 400 at contentY 0, an item spanning 500 to 540 gives 540 - 400 + 16 =
        // 156. The top is tested second, so an item taller than the viewport ends up showing its
        // start.
        if (r.bottom() > y + viewport)
            y = r.bottom() - viewport + 16;
        if (r.top() < y)
            y = r.top() - 16;
        // The inner max keeps the upper bound from falling below the lower one when the content is
        // shorter than the viewport, which std::clamp requires.
        y = std::clamp(y, top, std::max(top, bottom - viewport));
        p->setProperty("contentY", y);
    }
}

} // namespace

ModuleLayers::~ModuleLayers()
{
    // Another instance may have registered on this window since, so the property is cleared only
    // while it still points here.
    if (_window && _window->property(kWindowProperty).value<QObject*>() == this)
        _window->setProperty(kWindowProperty, QVariant());
    if (_window)
        _window->removeEventFilter(this);
}

void ModuleLayers::setPages(QQuickItem* pages)
{
    if (_pages == pages)
        return;
    _pages = pages;
    watch();
    emit layersChanged();
}

void ModuleLayers::setDialogs(QQuickItem* dialogs)
{
    if (_dialogs == dialogs)
        return;
    _dialogs = dialogs;
    watch();
    emit layersChanged();
}

void ModuleLayers::watch()
{
    // Old connections go first; otherwise each further call would add another and updateTop()
    // would run several times per signal.
    for (const auto& c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    if (_pages) {
        _connections << connect(_pages, SIGNAL(currentItemChanged()), this, SLOT(updateTop()));
        // The pages may join or change windows later, and the filter and the property have to
        // follow them.
        _connections << connect(_pages, &QQuickItem::windowChanged, this, &ModuleLayers::watch);
    }
    if (_dialogs)
        _connections << connect(_dialogs, SIGNAL(countChanged()), this, SLOT(updateTop()));

    QQuickWindow* window = _pages ? _pages->window() : nullptr;
    if (window != _window) {
        if (_window) {
            _window->removeEventFilter(this);
            if (_window->property(kWindowProperty).value<QObject*>() == this)
                _window->setProperty(kWindowProperty, QVariant());
        }
        _window = window;
        if (_window) {
            _window->installEventFilter(this);
            _window->setProperty(kWindowProperty, QVariant::fromValue<QObject*>(this));
        }
    }
    updateTop();
}

QQuickItem* ModuleLayers::topLayer() const
{
    // The last slot is the top one: with a count of 2, itemAt(1) is asked for. If no slot comes
    // back, the current page is used.
    if (_dialogs) {
        const int count = _dialogs->property("count").toInt();
        QQuickItem* slot = nullptr;
        if (count > 0)
            QMetaObject::invokeMethod(_dialogs, "itemAt", Q_RETURN_ARG(QQuickItem*, slot), Q_ARG(int, count - 1));
        if (slot)
            return slot;
    }
    return _pages ? _pages->property("currentItem").value<QQuickItem*>() : nullptr;
}

void ModuleLayers::updateTop()
{
    QQuickItem* top = topLayer();
    if (top == _top)
        return;
    _top = top;
    emit topLayerChanged();
}

ModuleLayers* ModuleLayers::of(const QQuickItem* item)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    return window ? qobject_cast<ModuleLayers*>(window->property(kWindowProperty).value<QObject*>()) : nullptr;
}

bool ModuleLayers::covers(const QQuickItem* item) const
{
    QQuickItem* top = topLayer();
    if (!top || !item || top == item || top->isAncestorOf(item))
        return false;
    // A Repeater parents its items to its own parent, so the slots are found under that parent and
    // not under the Repeater.
    const QQuickItem* dialogLayer = _dialogs ? _dialogs->parentItem() : nullptr;
    return (_pages && _pages->isAncestorOf(item)) || (dialogLayer && dialogLayer->isAncestorOf(item));
}

QList<QQuickItem*> ModuleLayers::focusChain() const
{
    QList<QQuickItem*> items;
    QQuickItem* top = topLayer();
    if (!top || !top->isVisible())
        return items;
    collect(top, items, [](QQuickItem* i) { return i->activeFocusOnTab() && isInteractive(i); });
    sortInReadingOrder(items);
    return items;
}

bool ModuleLayers::moveFocus(bool forward)
{
    const QList<QQuickItem*> chain = focusChain();
    if (chain.isEmpty() || !_window)
        return false;
    qsizetype at = -1;
    // Focus may sit on a descendant of a chain item, so the search climbs from the focused item
    // until an ancestor is in the chain.
    for (QQuickItem* focused = _window->activeFocusItem(); focused && at < 0; focused = focused->parentItem())
        at = chain.indexOf(focused);
    // Adding size - 1 steps back without going negative: in a chain of 5, going back from 0 gives
    // (0 + 4) % 5 = 4. With no focus inside the chain, forward starts at the first item and
    // backward at the last.
    const qsizetype next = at < 0 ? (forward ? 0 : chain.size() - 1) : (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    QQuickItem* item = chain[next];
    item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollIntoView(item);
    return true;
}

bool ModuleLayers::back()
{
    QList<QQuickItem*> items;
    QQuickItem* top = topLayer();
    if (!top)
        return false;
    collect(top, items, [](QQuickItem* i) { return i->property("backAction").toBool(); });
    sortInReadingOrder(items);
    for (QQuickItem* item : std::as_const(items)) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
        QAccessibleActionInterface* actions = iface ? iface->actionInterface() : nullptr;
        if (actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction())) {
            actions->doAction(QAccessibleActionInterface::pressAction());
            return true;
        }
        qCDebug(lcComponents) << "back action without a press action skipped:" << item;
    }
    return false;
}

bool ModuleLayers::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _window || event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Shift and the keypad flag are ignored, but any other modifier, as in Ctrl+Tab, lets the key
    // through to the window.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (modifiers != Qt::NoModifier)
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
        moveFocus(!(key->modifiers() & Qt::ShiftModifier));
        return true; // never let Qt's own chain leave the top layer
    case Qt::Key_Backtab: moveFocus(false); return true;
    // Escape is consumed only when a back action was pressed; otherwise the window still receives
    // it.
    case Qt::Key_Escape: return back();
    default: return false;
    }
}

} // namespace zafi
