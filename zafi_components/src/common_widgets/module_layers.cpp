#include "module_layers.h"

#include <QAccessible>
#include <QHash>
#include <QKeyEvent>
#include <QQuickWindow>
#include <algorithm>
#include <utility>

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

// Whether QML's `Accessible.ignored` hides `item` (its attached object is one of its children).
bool isIgnored(const QQuickItem* item)
{
    for (const QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child->property("ignored").toBool();
    return false;
}

// A heading a screen reader reads: a title or a section's name.
bool isHeading(QQuickItem* item)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item);
    return iface && iface->isValid() && iface->role() == QAccessible::Heading && !isIgnored(item) &&
           !iface->text(QAccessible::Name).isEmpty();
}

// Whether `item` can take the focus now: alive, shown and enabled, itself and its parents.
bool canTakeFocus(const QQuickItem* item)
{
    return item && item->isVisible() && item->isEnabled() && item->window();
}

constexpr int kFocusPollMs = 100;
// A page that loads shows its heading or a control within this time, or keeps the focus where it is.
constexpr int kFocusTries = 100;
// The same announcement again within this time is the same event.
constexpr qint64 kRepeatedAnnouncementMs = 2000;
// How long after the focus lands an announcement waits: time to read where the focus is.
constexpr int kAnnouncementAfterFocusMs = 1200;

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

bool isFlickable(QQuickItem* item)
{
    return item->inherits("QQuickFlickable");
}

QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QQuickItem* flickableAround(const QQuickItem* item)
{
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (isFlickable(p))
            return p;
    return nullptr;
}

// Whether `item`, outside `flickable`, floats over the lower part of its view (a docked button
// over a list; an app bar over the top of a page's Flickable is not).
bool floatsOver(const QQuickItem* item, QQuickItem* flickable)
{
    const QRectF view = sceneRect(flickable);
    const QPointF middle = sceneRect(item).center();
    return !flickable->isAncestorOf(item) && view.contains(middle) && middle.y() > view.center().y();
}

// Where an item comes in reading order: where it lies on its page with nothing scrolled, so
// that the order does not change as the page scrolls; an item floating over a Flickable's view
// comes after all of its content.
QRectF readingRect(QQuickItem* item, const QList<QQuickItem*>& flickables)
{
    QRectF r = sceneRect(item);
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem())
        if (isFlickable(p))
            r.translate(p->property("contentX").toReal() - p->property("originX").toReal(),
                        p->property("contentY").toReal() - p->property("originY").toReal());
    if (!flickableAround(item)) {
        for (QQuickItem* f : flickables) {
            if (!floatsOver(item, f))
                continue;
            const QRectF view = sceneRect(f);
            r.moveTop(view.top() + std::max(f->property("contentHeight").toReal(), view.height()) + (r.top() - view.top()));
            break;
        }
    }
    return r;
}

// Rows top to bottom (an item belongs to a row when its middle lies within the row's first item),
// each row left to right, in reading positions (readingRect) within `layer`.
void sortInReadingOrder(QList<QQuickItem*>& items, QQuickItem* layer)
{
    QList<QQuickItem*> flickables;
    if (layer)
        collect(layer, flickables, isFlickable);
    QHash<QQuickItem*, QRectF> rects;
    for (QQuickItem* i : std::as_const(items))
        rects.insert(i, readingRect(i, flickables));
    auto rect = [&rects](QQuickItem* i) { return rects.value(i); };
    std::stable_sort(items.begin(), items.end(), [&](QQuickItem* a, QQuickItem* b) { return rect(a).top() < rect(b).top(); });
    QList<QQuickItem*> ordered;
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

// The new position of one axis of a Flickable's view so that [from, to] (content coordinates)
// lies fully in it, `covered` of its far end hidden under something floating over it.
qreal scrolledTo(qreal position, qreal from, qreal to, qreal view, qreal covered, qreal origin, qreal content)
{
    constexpr qreal margin = 16;
    if (to > position + view - covered)
        position = to - view + covered + margin;
    if (from < position)
        position = from - margin;
    return std::clamp(position, origin, std::max(origin, origin + content - view));
}

// Scrolls every Flickable around `item` so that the item is fully in view, across and down, and
// not under an item of `chain` that floats over the Flickable (a docked button).
void scrollIntoView(QQuickItem* item, const QList<QQuickItem*>& chain)
{
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!isFlickable(p))
            continue;
        auto* content = p->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF r = item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const QRectF view = sceneRect(p);
        qreal covered = 0;
        for (QQuickItem* other : chain)
            if (other != item && floatsOver(other, p))
                covered = std::max(covered, view.bottom() - sceneRect(other).top());
        p->setProperty("contentY", scrolledTo(p->property("contentY").toReal(), r.top(), r.bottom(), p->height(), covered,
                                              p->property("originY").toReal(), p->property("contentHeight").toReal()));
        if (p->property("contentWidth").toReal() > p->width())
            p->setProperty("contentX", scrolledTo(p->property("contentX").toReal(), r.left(), r.right(), p->width(), 0,
                                                  p->property("originX").toReal(), p->property("contentWidth").toReal()));
    }
}

} // namespace

ModuleLayers::ModuleLayers(QObject* parent) : QObject(parent)
{
    _focusTimer.setInterval(kFocusPollMs);
    connect(&_focusTimer, &QTimer::timeout, this, &ModuleLayers::placeFocus);
}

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
    for (const auto& c : std::as_const(_connections))
        disconnect(c);
    _connections.clear();
    if (_pages) {
        _connections << connect(_pages, SIGNAL(currentItemChanged()), this, SLOT(updateTop()));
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
        if (_window)
            disconnect(_window, &QQuickWindow::activeFocusItemChanged, this, &ModuleLayers::focusMoved);
        _window = window;
        if (_window) {
            _window->installEventFilter(this);
            _window->setProperty(kWindowProperty, QVariant::fromValue<QObject*>(this));
            connect(_window, &QQuickWindow::activeFocusItemChanged, this, &ModuleLayers::focusMoved);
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

QList<QQuickItem*> ModuleLayers::dialogSlots() const
{
    QList<QQuickItem*> out;
    const int count = _dialogs ? _dialogs->property("count").toInt() : 0;
    for (int i = 0; i < count; ++i) {
        QQuickItem* slot = nullptr;
        QMetaObject::invokeMethod(_dialogs, "itemAt", Q_RETURN_ARG(QQuickItem*, slot), Q_ARG(int, i));
        if (slot)
            out.append(slot);
    }
    return out;
}

void ModuleLayers::updateTop()
{
    QQuickItem* top = topLayer();
    const QList<QQuickItem*> openSlots = dialogSlots();
    // Dialogs that closed hand the focus back to what opened the lowest of them.
    QPointer<QQuickItem> opener;
    bool closed = false;
    for (auto it = _openDialogs.begin(); it != _openDialogs.end();) {
        if (it->slot && openSlots.contains(it->slot.data())) {
            ++it;
            continue;
        }
        if (!closed)
            opener = it->opener;
        closed = true;
        it = _openDialogs.erase(it);
    }
    const bool opened =
        top && openSlots.contains(top) &&
        std::none_of(_openDialogs.cbegin(), _openDialogs.cend(), [top](const OpenDialog& d) { return d.slot == top; });
    // A dialog that takes the place of one that closed gives the focus back where that one would.
    if (opened)
        _openDialogs.append({top, closed ? opener : QPointer<QQuickItem>(_window ? _window->activeFocusItem() : nullptr)});
    if (top == _top && !closed)
        return;
    const bool changed = top != _top;
    _top = top;
    _returnTo = opened ? nullptr : opener;
    _focusTries = 0;
    // What the new top covers is hidden first; then the focus goes in.
    if (changed)
        emit topLayerChanged();
    _focusTimer.start();
    placeFocus();
}

void ModuleLayers::focusMoved()
{
    QQuickItem* focused = _window ? _window->activeFocusItem() : nullptr;
    QQuickItem* top = topLayer();
    const auto placed = [this, top](QQuickItem* item) {
        return item && top && top->isAncestorOf(item) && (isHeading(item) || focusChain().contains(item));
    };
    // The focus fell from a heading or control to a container (its item goes away: a view of the
    // page made anew, a row removed): it goes where it would on a new page, rather than nowhere.
    // A text field that takes it keeps it.
    const bool fell =
        _hadFocus && !placed(focused) && !(focused && focused->flags().testFlag(QQuickItem::ItemAcceptsInputMethod));
    if (fell && !_focusTimer.isActive()) {
        _returnTo = nullptr;
        _focusTries = 0;
        _focusTimer.start();
    }
    _focused = placed(focused) ? focused : nullptr;
    _hadFocus = !_focused.isNull();
}

QQuickItem* ModuleLayers::landingItem(QQuickItem* layer) const
{
    if (!layer || !layer->isVisible())
        return nullptr;
    QList<QQuickItem*> headings;
    collect(layer, headings, isHeading);
    if (!headings.isEmpty()) {
        sortInReadingOrder(headings, layer);
        return headings.first();
    }
    // A control with the focus shows its ring: only for a screen reader, which needs the focus
    // somewhere in the new layer to read it.
    if (!QAccessible::isActive())
        return nullptr;
    const QList<QQuickItem*> chain = focusChain();
    return chain.isEmpty() ? nullptr : chain.first();
}

void ModuleLayers::placeFocus()
{
    QQuickItem* top = topLayer();
    if (!top || !_window || ++_focusTries > kFocusTries) {
        _focusTimer.stop();
        flushAnnouncements();
        return;
    }
    QQuickItem* focused = _window->activeFocusItem();
    // Not while the page slides in: the focus would land on an item still moving.
    if (_pages && _pages->property("busy").toBool())
        return;
    // A person who moved the focus in the new layer meanwhile keeps it there.
    if (focused && top->isAncestorOf(focused) && (focusChain().contains(focused) || isHeading(focused))) {
        _focusTimer.stop();
        flushAnnouncements();
        return;
    }
    QQuickItem* target = nullptr;
    if (_returnTo && canTakeFocus(_returnTo) && top->isAncestorOf(_returnTo))
        target = _returnTo;
    else
        target = landingItem(top);
    if (!target)
        return;
    _returnTo = nullptr;
    // Not scrolled to: a page the user comes back to keeps where it was scrolled.
    target->forceActiveFocus(Qt::OtherFocusReason);
    // Placed: no more polling. Should the item go away (a loading view giving way to the
    // page), the focus falls, and focusMoved() places it again.
    _focusTimer.stop();
    qCDebug(lcComponents) << "focus placed on" << target << "in" << top;
    flushAnnouncements();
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
    sortInReadingOrder(items, top);
    return items;
}

bool ModuleLayers::moveFocus(bool forward)
{
    const QList<QQuickItem*> chain = focusChain();
    if (chain.isEmpty() || !_window)
        return false;
    qsizetype at = -1;
    for (QQuickItem* focused = _window->activeFocusItem(); focused && at < 0; focused = focused->parentItem())
        at = chain.indexOf(focused);
    const qsizetype next = at < 0 ? (forward ? 0 : chain.size() - 1) : (at + (forward ? 1 : chain.size() - 1)) % chain.size();
    QQuickItem* item = chain[next];
    item->forceActiveFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    scrollIntoView(item, chain);
    return true;
}

bool ModuleLayers::back()
{
    QList<QQuickItem*> items;
    QQuickItem* top = topLayer();
    if (!top)
        return false;
    collect(top, items, [](QQuickItem* i) { return i->property("backAction").toBool(); });
    sortInReadingOrder(items, top);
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

void ModuleLayers::announce(const QString& text)
{
    if (text.isEmpty())
        return;
    if (text == _lastAnnouncement && _sinceAnnouncement.isValid() && _sinceAnnouncement.elapsed() < kRepeatedAnnouncementMs)
        return;
    _lastAnnouncement = text;
    _sinceAnnouncement.start();
    // A screen reader speaks the focus's new place first: what comes with a new page or view
    // waits until the focus is there, and a moment more (screen readers cut off what they are
    // saying for a notification).
    if (_focusTimer.isActive()) {
        _pendingAnnouncements.append(text);
        return;
    }
    emit announced(text);
}

void ModuleLayers::flushAnnouncements()
{
    if (_pendingAnnouncements.isEmpty())
        return;
    const QStringList texts = std::exchange(_pendingAnnouncements, {});
    QTimer::singleShot(kAnnouncementAfterFocusMs, this, [this, texts] {
        for (const QString& text : texts)
            emit announced(text);
    });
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
