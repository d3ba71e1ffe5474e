#include "inspector.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QLineF>
#include <QQuickItem>
#include <QTextDocument>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>
#include <private/qquickitem_p.h>
#include <private/qquickwindow_p.h>
#include <algorithm>
#include <memory>

// Qt GUI's entry for window-system mouse events: QTest's mouse functions deliver through it too.
// Called directly so that programs with an inspector (the demo host) do not load Qt Test.
QT_BEGIN_NAMESPACE
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global, Qt::MouseButtons state,
                                      Qt::MouseButton button, QEvent::Type type, Qt::KeyboardModifiers mods, int timestamp);
QT_END_NAMESPACE

namespace zafi {

namespace {

bool isTextItem(const QQuickItem* item)
{
    return item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
}

// The text a person reads: rich and styled text without its markup, a password's dots.
QString displayedText(const QQuickItem* item)
{
    if (item->inherits("QQuickTextInput"))
        return item->property("displayText").toString();
    const QString text = item->property("text").toString();
    // Text.PlainText 0, RichText 1, AutoText 2, MarkdownText 3, StyledText 4 (Qt::TextFormat).
    const int format = item->property("textFormat").toInt();
    QTextDocument document;
    if (format == Qt::MarkdownText)
        document.setMarkdown(text);
    else if (format == Qt::RichText || format == 4 || (format == Qt::AutoText && Qt::mightBeRichText(text)))
        document.setHtml(text);
    else
        return text;
    return document.toPlainText();
}

// The Accessible.name of a QML item, if it has one.
QString accessibleName(QQuickItem* item)
{
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(item))
        return iface->text(QAccessible::Name);
    return {};
}

bool effectivelyVisible(const QQuickItem* item)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->isVisible() || i->opacity() <= 0.01)
            return false;
    }
    return true;
}

// Collects visible texts below `item`; returns whether any were found (so that a control's
// accessible name is only added when it shows no text of its own).
bool collect(QQuickItem* item, const QRectF& windowRect, QList<Inspector::Found>& out)
{
    if (!item->isVisible() || item->opacity() <= 0.01)
        return false;
    bool found = false;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        found = collect(child, windowRect, out) || found;

    const QPointF pos = item->mapToScene(QPointF(0, 0));
    const QRectF rect(pos, QSizeF(item->width(), item->height()));
    const bool onScreen = rect.intersects(windowRect) || (item->width() == 0 && windowRect.contains(pos));
    if (!onScreen)
        return found;
    if (isTextItem(item)) {
        const QString text = displayedText(item);
        if (!text.isEmpty()) {
            out.append({item, text, pos, rect.size()});
            return true;
        }
    }
    if (!found) {
        const QString name = accessibleName(item);
        if (!name.isEmpty()) {
            out.append({item, name, pos, rect.size()});
            return true;
        }
    }
    return found;
}

// The layer that takes taps: the top open dialog (the item holding the last visible scrim of
// the dialog layer), or null when no dialog is open and the pages take them.
const QQuickItem* tapLayer(const QQuickItem* item)
{
    if (!item->isVisible())
        return nullptr;
    const QQuickItem* found = nullptr;
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children) {
        if (child->objectName() == QLatin1String("dialogScrim") && child->isVisible())
            found = item;
        else if (const QQuickItem* inner = tapLayer(child))
            found = inner;
    }
    return found;
}

// A pointer handler (a TapHandler) on the item or one of its parents that covers the point:
// handlers watch a press without grabbing it the way items do.
bool handlerAt(const QQuickItem* item, QPointF scenePoint)
{
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        if (!i->contains(i->mapFromScene(scenePoint)))
            continue;
        const QObjectList children = i->children();
        for (const QObject* child : children)
            if (child->inherits("QQuickPointerHandler") && child->property("enabled").toBool())
                return true;
    }
    return false;
}

bool isWithin(const QQuickItem* item, const QQuickItem* ancestor)
{
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i == ancestor)
            return true;
    return false;
}

bool hasEnabledHandler(const QQuickItem* item)
{
    const QObjectList children = item->children();
    return std::any_of(children.begin(), children.end(), [](const QObject* child) {
        return child->inherits("QQuickPointerHandler") && child->property("enabled").toBool();
    });
}

// The item a press at `scenePoint` goes to first, as Qt Quick delivers it: the topmost visible,
// enabled item there that takes the left button or has a pointer handler; children before their
// parent, and of siblings the one painted last. An item that clips keeps presses outside it from
// its children.
QQuickItem* takerAt(QQuickItem* item, QPointF scenePoint)
{
    const bool inside = item->contains(item->mapFromScene(scenePoint));
    if (item->clip() && !inside)
        return nullptr;
    const QList<QQuickItem*> children = QQuickItemPrivate::get(item)->paintOrderChildItems();
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isVisible() || !(*it)->isEnabled())
            continue;
        if (QQuickItem* taker = takerAt(*it, scenePoint))
            return taker;
    }
    if (inside && ((item->acceptedMouseButtons() & Qt::LeftButton) || hasEnabledHandler(item)))
        return item;
    return nullptr;
}

// Whether a press that reaches `taker` is a press on `item`: the item itself, the control it is
// the label of (an ancestor), or its own handling part (a descendant).
bool answersFor(const QQuickItem* taker, const QQuickItem* item)
{
    return taker && (isWithin(item, taker) || isWithin(taker, item));
}

// Whether `a` is painted over `b` (neither holding the other).
bool paintedOver(const QQuickItem* a, const QQuickItem* b)
{
    QList<const QQuickItem*> chainA, chainB; // root first
    for (const QQuickItem* i = a; i; i = i->parentItem())
        chainA.prepend(i);
    for (const QQuickItem* i = b; i; i = i->parentItem())
        chainB.prepend(i);
    qsizetype d = 0;
    while (d < chainA.size() && d < chainB.size() && chainA.at(d) == chainB.at(d))
        ++d;
    if (d == 0 || d == chainA.size() || d == chainB.size())
        return false;
    const QList<QQuickItem*> order = QQuickItemPrivate::get(const_cast<QQuickItem*>(chainA.at(d - 1)))->paintOrderChildItems();
    return order.indexOf(chainA.at(d)) > order.indexOf(chainB.at(d));
}

// Points of `rect` to press, the centre first, then a grid from the nearest to the centre out.
QList<QPoint> pressPoints(const QRectF& rect)
{
    QList<QPoint> points{rect.center().toPoint()};
    constexpr int kSteps = 8;
    QList<QPointF> grid;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j)
            grid.append(
                QPointF(rect.left() + rect.width() * (i + 0.5) / kSteps, rect.top() + rect.height() * (j + 0.5) / kSteps));
    const QPointF c = rect.center();
    std::stable_sort(grid.begin(), grid.end(),
                     [c](QPointF p, QPointF q) { return QLineF(p, c).length() < QLineF(q, c).length(); });
    for (QPointF p : grid)
        points.append(p.toPoint());
    return points;
}

} // namespace

bool Inspector::pagesSettled() const
{
    // Positions read before a pending layout pass are stale: a tile that has just grown
    // covers where its neighbour still seems to be.
    if (!QQuickWindowPrivate::get(_window)->itemsToPolish.isEmpty())
        return false;
    QList<QQuickItem*> pending{_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeLast();
        if (item->objectName() == QLatin1String("pageStack") && item->property("busy").toBool())
            return false;
        pending.append(item->childItems());
    }
    return true;
}

QList<Inspector::Found> Inspector::visibleTexts() const
{
    QList<Found> out;
    const QRectF windowRect(0, 0, _window->width(), _window->height());
    collect(_window->contentItem(), windowRect, out);
    // Under an open dialog's scrim (a full-screen dialog lies on one too) a person sees the page
    // dimmed or not at all, and cannot reach it: only the top dialog counts.
    if (const QQuickItem* layer = tapLayer(_window->contentItem()))
        out.removeIf([layer](const Found& f) { return !isWithin(f.item, layer); });
    std::stable_sort(out.begin(), out.end(), [](const Found& a, const Found& b) {
        if (qAbs(a.scenePos.y() - b.scenePos.y()) > 0.5)
            return a.scenePos.y() < b.scenePos.y();
        return a.scenePos.x() < b.scenePos.x();
    });
    return out;
}

QStringList Inspector::texts() const
{
    QStringList list;
    for (const Found& f : visibleTexts())
        list.append(f.text);
    return list;
}

void Inspector::press(QPoint at, QEvent::Type type)
{
    // Event times run on a clock of their own, far from the one of QTest's mouse functions (the
    // UI tests mix both), each step 1 ms on and half a second after each release, so that two
    // taps never make a double click.
    static int timestamp = 1 << 30;
    timestamp += 1;
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    qt_handleMouseEvent(_window, QPointF(at), _window->mapToGlobal(QPointF(at)), held, Qt::LeftButton, type, Qt::NoModifier,
                        timestamp);
    if (type == QEvent::MouseButtonRelease)
        timestamp += 500;
    QCoreApplication::processEvents();
}

bool Inspector::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    // As QTest::qWaitFor does it.
    if (condition())
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, int(deadline.remainingTime()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (const qint64 left = deadline.remainingTime(); left > 0)
            QThread::msleep(ulong(std::min<qint64>(10, left)));
        if (condition())
            return true;
    } while (!deadline.hasExpired());
    return condition();
}

Inspector::TapOutcome Inspector::tapItem(const QString& text)
{
    for (const Found& f : visibleTexts()) {
        if (f.text != text || !effectivelyVisible(f.item))
            continue;
        QRectF rect(f.scenePos, f.size);
        rect = rect.intersected(QRectF(0, 0, _window->width(), _window->height()));
        // A finger goes where the item is the topmost thing that takes a press; where something
        // else lies over all of it, a person cannot press it at all.
        QPoint at = rect.center().toPoint();
        bool found = false;
        bool covered = false;
        for (const QPoint p : pressPoints(rect)) {
            const QQuickItem* taker = takerAt(_window->contentItem(), QPointF(p));
            if (answersFor(taker, f.item)) {
                at = p;
                found = true;
                break;
            }
            covered = covered || (taker && paintedOver(taker, f.item));
        }
        if (!found && covered)
            return TapOutcome::covered;
        // A tap counts when the item (or the control it labels) takes the press, as a button
        // does; a press nobody takes (a transition that holds input, a bare label) did nothing.
        press(at, QEvent::MouseButtonPress);
        // A list takes every press in case it turns into a drag; that is no taker.
        const QQuickItem* taker = _window->mouseGrabberItem();
        const bool taken =
            (taker && !taker->inherits("QQuickFlickable") && answersFor(taker, f.item)) || handlerAt(f.item, QPointF(at));
        press(at, QEvent::MouseButtonRelease);
        return taken ? TapOutcome::tapped : TapOutcome::notTaken;
    }
    return TapOutcome::notFound;
}

Inspector::TapOutcome Inspector::accessibleAction(const QString& text, const QString& action)
{
    bool found = false;
    for (const Found& f : visibleTexts()) {
        if (f.text != text || !effectivelyVisible(f.item))
            continue;
        found = true;
        // The named node, or the control whose label it is.
        for (QQuickItem* i = f.item; i; i = i->parentItem()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(i);
            QAccessibleActionInterface* actions = node ? node->actionInterface() : nullptr;
            if (actions && actions->actionNames().contains(action)) {
                actions->doAction(action);
                return TapOutcome::tapped;
            }
        }
    }
    return found ? TapOutcome::notTaken : TapOutcome::notFound;
}

bool Inspector::tap(const QString& text)
{
    // As over the channel: a page that is still sliding takes no taps, so wait for it to rest.
    // A stack that is busy may take the press and drop the click.
    if (!waitFor([this] { return pagesSettled(); }, kSettleTimeoutMs))
        return false;
    return tapItem(text) == TapOutcome::tapped;
}

bool Inspector::screenshot(const QString& path)
{
    const QImage image = _window->grabWindow();
    return !image.isNull() && image.save(path, "PNG");
}

void Inspector::resize(int width, int height)
{
    _window->resize(width, height);
}

void Inspector::run(const json::object& command, std::function<void(json::object)> answer)
{
    json::object reply;
    const json::value* name = command.if_contains("command");
    reply["command"] = name ? *name : json::value();
    auto text = [&](const char* key) -> QString {
        const json::value* v = command.if_contains(key);
        return v && v->is_string() ? toQString(v->get_string()) : QString();
    };
    auto number = [&](const char* key, std::int64_t fallback) -> std::int64_t {
        const json::value* v = command.if_contains(key);
        return v && v->is_int64() ? v->get_int64() : fallback;
    };
    const QString c = name && name->is_string() ? toQString(name->get_string()) : QString();

    if (c == QLatin1String("texts")) {
        json::array list;
        for (const QString& t : texts())
            list.emplace_back(toJsonString(t));
        reply["ok"] = true;
        reply["texts"] = std::move(list);
    } else if (c == QLatin1String("tap")) {
        // A page that is still sliding takes no taps: wait for the stack to come to rest.
        const QString wanted = text("text");
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, wanted, timer, poll, reply, answer]() mutable {
            if (!pagesSettled() && timer->elapsed() < kSettleTimeoutMs) {
                QTimer::singleShot(25, _window, [poll] {
                    if (*poll)
                        (*poll)();
                });
                return;
            }
            if (!pagesSettled()) {
                reply["ok"] = false;
                reply["error"] = "the page stack is still moving";
            } else {
                const TapOutcome outcome = tapItem(wanted);
                reply["ok"] = outcome == TapOutcome::tapped;
                if (outcome == TapOutcome::notFound)
                    reply["error"] = "no visible item shows that text";
                else if (outcome == TapOutcome::notTaken)
                    reply["error"] = "nothing took the tap";
                else if (outcome == TapOutcome::covered)
                    reply["error"] = "covered";
            }
            answer(reply);
            *poll = nullptr;
        };
        (*poll)();
        return;
    } else if (c == QLatin1String("action")) {
        // As a screen reader acts: no waiting for the pages, only what the node lists.
        const TapOutcome outcome = accessibleAction(text("text"), text("action"));
        reply["ok"] = outcome == TapOutcome::tapped;
        if (outcome == TapOutcome::notFound)
            reply["error"] = "no visible item shows that text";
        else if (outcome == TapOutcome::notTaken)
            reply["error"] = "the item has no such action";
    } else if (c == QLatin1String("screenshot")) {
        const QString path = text("path");
        const bool ok = !path.isEmpty() && screenshot(path);
        reply["ok"] = ok;
        if (!ok)
            reply["error"] = "could not save the screenshot";
    } else if (c == QLatin1String("resize")) {
        const auto w = number("width", 0), h = number("height", 0);
        const bool ok = w > 0 && h > 0 && w < 10000 && h < 10000;
        if (ok)
            resize(int(w), int(h));
        reply["ok"] = ok;
    } else if (c == QLatin1String("wait")) {
        const QString wanted = text("text");
        const auto timeout = std::clamp<std::int64_t>(number("timeout", 5000), 0, 600000);
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [this, wanted, timeout, timer, poll, reply, answer]() mutable {
            if (pagesSettled() && texts().contains(wanted)) {
                reply["ok"] = true;
                answer(reply);
                *poll = nullptr;
            } else if (timer->elapsed() >= timeout) {
                reply["ok"] = false;
                reply["error"] = "timed out";
                answer(reply);
                *poll = nullptr;
            } else {
                QTimer::singleShot(25, _window, [poll] {
                    if (*poll)
                        (*poll)();
                });
            }
        };
        (*poll)();
        return;
    } else {
        reply["ok"] = false;
        reply["error"] = "unknown command";
    }
    answer(reply);
}

} // namespace zafi
