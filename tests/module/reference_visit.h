#pragma once
// A user's visit of the module on the reference backend: the real module offscreen, opened on a
// start page with fresh keys, and the ways a user gets around in it (tapping a text once it has
// come to rest, dragging sliders, closing the assessment info sheet).
#include <QQuickItem>
#include <QTest>

#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/navigation/navigator.h"

namespace zafi::test {

using zafi::testing::OpenModule;

// A user of the module on the reference backend, opened on `startingPage`.
struct Visit {
    ReferenceBackend backend;
    QString user;
    std::unique_ptr<OpenModule> m;
    // Given to the module's container when open() opens it.
    std::vector<state::Override> overrides;

    // With an empty startingPage the module is opened later, with open().
    explicit Visit(const QString& userId, QSize size = QSize(390, 844), const QString& startingPage = "assessments",
                   const QString& extraKeys = {})
        : user(userId), _size(size)
    {
        if (!startingPage.isEmpty())
            open(backend.keys(user, startingPage, extraKeys));
    }
    // Opens the module and sends it these keys.
    void open(const QString& keysJson)
    {
        if (!backend.started())
            return;
        m = std::make_unique<OpenModule>(_size, overrides);
        m->getResult(keysJson);
    }
    bool ready() const { return m != nullptr; }
    Navigator& nav() { return *m->module->navigator(); }
    QQuickWindow* window() { return m->module->view(); }
    QQuickItem* item(const QString& objectName) { return m->item(objectName); }
    bool waitForItem(const QString& objectName, int timeoutMs = 8000) { return m->waitForItem(objectName, timeoutMs); }
    bool waitForTop(const QString& routeName, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return nav().topName() == routeName; }, timeoutMs);
    }
    bool shows(const QString& text) { return m->inspector->texts().contains(text); }
    bool waitGone(const QString& text, int timeoutMs = 5000)
    {
        return QTest::qWaitFor([&] { return !shows(text); }, timeoutMs);
    }
    std::optional<QPointF> positionOf(const QString& text)
    {
        for (const Inspector::Found& f : m->inspector->visibleTexts())
            if (f.text == text)
                return f.scenePos;
        return std::nullopt;
    }
    bool waitForPages() { return m->waitForPages(); }
    // Scrolls the list of this object name from the top, a third of its height at a time, until
    // the text shows; false when the list ends first. Rows far below are not even made yet, and
    // the list may still grow while its rows are laid out.
    bool scrollUntilShown(const QString& listName, const QString& text)
    {
        if (!waitForPages() || !waitForItem(listName, 2000))
            return false;
        QQuickItem* list = item(listName);
        if (!list)
            return false;
        const auto maxY = [list] { return qMax<qreal>(0, list->property("contentHeight").toReal() - list->height()); };
        QTest::qWait(50);
        for (qreal y = 0;; y = qMin(maxY(), y + list->height() / 3)) {
            list->setProperty("contentY", y);
            QTest::qWait(30);
            if (shows(text))
                return true;
            if (y >= maxY())
                return false;
        }
    }
    // Scrolls the assessment list so that a row showing this text is inside the window (rows
    // below the fold are laid out but off screen, more so on small screens).
    void bringIntoView(const QString& text)
    {
        if (nav().topName() == QLatin1String("assessments") && !shows(text))
            scrollUntilShown(QStringLiteral("assessmentsList"), text);
    }
    // Taps a text once it shows and has come to rest.
    bool tap(const QString& text)
    {
        bringIntoView(text);
        return m->tapSettled(text);
    }
    // The sheet opens by itself for assessments with a video; a tap beside it closes it.
    // `page` is the route the sheet was opened from.
    bool closeInfoSheet(const QString& page = QStringLiteral("assessment"))
    {
        if (!waitForTop(QStringLiteral("assessment-info")) || !waitForItem(QStringLiteral("assessmentInfoSheet")))
            return false;
        QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, QPoint(window()->width() / 2, 20));
        return waitForTop(page);
    }
    // Drags the slider's handle from its position to `value` and lets go.
    bool drag(const QString& sliderName, double value)
    {
        QQuickItem* slider = item(sliderName);
        if (!slider)
            return false;
        const double from = slider->property("from").toDouble(), to = slider->property("to").toDouble();
        const double handle = slider->property("handleSize").toDouble();
        const auto pointFor = [&](double v) {
            const double position = (v - from) / (to - from);
            return slider->mapToScene(QPointF(handle / 2 + position * (slider->width() - handle), slider->height() / 2))
                .toPoint();
        };
        const QPoint start = pointFor(slider->property("value").toDouble());
        const QPoint end = pointFor(value);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, start);
        for (int i = 1; i <= 8; ++i)
            QTest::mouseMove(window(), start + (end - start) * i / 8, 10);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, end, 10);
        return true;
    }
    QString question()
    {
        QQuickItem* q = item(QStringLiteral("assessmentQuestion"));
        return q ? q->property("text").toString() : QString();
    }
    // Whether the list row showing `title` carries the completion mark.
    bool rowComplete(const QString& title)
    {
        const QList<Inspector::Found> found = m->inspector->visibleTexts();
        for (const Inspector::Found& row : found) {
            if (row.text != title)
                continue;
            for (const Inspector::Found& mark : found)
                if (mark.text == QLatin1String("Completed") && qAbs(mark.scenePos.y() - row.scenePos.y()) < 60)
                    return true;
        }
        return false;
    }
    void scrollListToEnd()
    {
        if (QQuickItem* list = item(QStringLiteral("assessmentsList")))
            QMetaObject::invokeMethod(list, "positionViewAtEnd");
        QTest::qWait(50);
    }
    QStringList routes()
    {
        QStringList names;
        for (const Route& r : nav().routes())
            names.append(r.name);
        return names;
    }

private:
    QSize _size;
};

} // namespace zafi::test
