#pragma once
// Drives an OpenModule as a user would, on top of its own helpers: taps a text only once the part
// of it that its clipping parents let through has come to rest (a panel that opens uncovers its
// content gradually), counts text items, scrolls lists and reads the navigation stack.
#include <QQuickItem>
#include <QTest>

#include "tests/support/ui_fixture.h"
#include "zafi_components/src/navigation/navigator.h"

namespace zafi::testing {

class PageDriver {
public:
    explicit PageDriver(OpenModule& module) : m(module) { }

    Navigator& nav() { return *m.module->navigator(); }
    QQuickWindow* window() { return m.module->view(); }
    QStringList texts() { return m.inspector->texts(); }
    bool shows(const QString& text) { return texts().contains(text); }
    // How many text items show this text (accessible names of their containers left out).
    qsizetype count(const QString& text)
    {
        qsizetype n = 0;
        for (const Inspector::Found& f : m.inspector->visibleTexts())
            n += f.text == text && f.item->inherits("QQuickText");
        return n;
    }
    bool waitFor(const QString& text, int timeoutMs = 8000) { return m.waitForText(text, timeoutMs); }
    bool waitGone(const QString& text, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return !shows(text); }, timeoutMs);
    }
    bool waitForTop(const QString& routeName, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return nav().topName() == routeName; }, timeoutMs);
    }
    QStringList routes()
    {
        QStringList names;
        for (const Route& r : nav().routes())
            names.append(r.name);
        return names;
    }
    QQuickItem* item(const QString& objectName) { return m.item(objectName); }
    bool waitForItem(const QString& objectName, int timeoutMs = 8000) { return m.waitForItem(objectName, timeoutMs); }
    bool waitForPages() { return m.waitForPages(); }
    // Taps a text once it shows and has come to rest: the part of it that its clipping parents
    // let through (a panel that opens uncovers it gradually) stays the same for a moment.
    bool tap(const QString& text, int timeoutMs = 8000)
    {
        if (!waitFor(text, timeoutMs) || !waitForPages()) {
            qWarning() << "not shown:" << text << "among" << texts();
            return false;
        }
        QRectF before = reachableRect(text);
        for (int i = 0; i < 100; ++i) {
            QTest::qWait(40);
            const QRectF now = reachableRect(text);
            if (!now.isEmpty() && now == before)
                break;
            before = now;
        }
        if (before.isEmpty()) {
            qWarning() << "could not tap" << text << "among" << texts();
            return false;
        }
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, before.center().toPoint());
        return true;
    }
    // A double tap on a text at rest.
    bool doubleTap(const QString& text)
    {
        if (!waitFor(text) || !waitForPages())
            return false;
        QTest::qWait(200);
        const QRectF rect = reachableRect(text);
        if (rect.isEmpty())
            return false;
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier, rect.center().toPoint());
        return true;
    }
    // Where a tap reaches the first visible item showing `text`: its rectangle within the window
    // and every clipping parent; empty when there is none.
    QRectF reachableRect(const QString& text)
    {
        for (const Inspector::Found& f : m.inspector->visibleTexts()) {
            if (f.text != text)
                continue;
            QRectF rect = QRectF(f.scenePos, f.size).intersected(QRectF(QPointF(0, 0), window()->size()));
            for (const QQuickItem* p = f.item->parentItem(); p; p = p->parentItem())
                if (p->clip())
                    rect = rect.intersected(p->mapRectToScene(QRectF(0, 0, p->width(), p->height())));
            if (!rect.isEmpty())
                return rect;
        }
        return {};
    }
    std::optional<QPointF> positionOf(const QString& text)
    {
        for (const Inspector::Found& f : m.inspector->visibleTexts())
            if (f.text == text)
                return f.scenePos;
        return std::nullopt;
    }
    // Scrolls the Flickable with this object name until `text` shows (or the end is reached).
    bool scrollTo(const QString& flickable, const QString& text)
    {
        QQuickItem* list = item(flickable);
        if (!list)
            return false;
        const qreal maxY = qMax<qreal>(0, list->property("contentHeight").toReal() - list->height());
        for (qreal y = 0;; y = qMin(maxY, y + list->height() / 3)) {
            list->setProperty("contentY", y);
            QTest::qWait(40);
            const std::optional<QPointF> at = positionOf(text);
            if (at && at->y() > 0 && at->y() < window()->height() - 80)
                return true;
            if (y >= maxY)
                return shows(text);
        }
    }

    // Scrolls the Flickable with this object name to its end.
    bool scrollToEnd(const QString& flickable)
    {
        QQuickItem* list = item(flickable);
        if (!list)
            return false;
        QTest::qWait(100); // let it lay out
        list->setProperty("contentY", qMax<qreal>(0, list->property("contentHeight").toReal() - list->height()));
        QTest::qWait(100);
        return true;
    }

private:
    OpenModule& m;
};

} // namespace zafi::testing
