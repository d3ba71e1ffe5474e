#pragma once
// Reads and drives what a window shows, for scripted tests: the visible texts top to bottom,
// a tap on the item with a text or accessible name, screenshots and resizes.
#include <QEvent>
#include <QPoint>
#include <QPointF>
#include <QQuickWindow>
#include <QString>
#include <QStringList>

#include <functional>

#include "zafi_platform/src/json.h"

namespace zafi {

class Inspector {
public:
    explicit Inspector(QQuickWindow* window) : _window(window) { }

    struct Found {
        QQuickItem* item = nullptr;
        QString text;
        QPointF scenePos; // top-left in the window
        QSizeF size;
    };
    // Every visible text and accessible name a person can see and reach, top to bottom then
    // left to right: while a dialog is open, only those of the top dialog. Rich text as it
    // reads, without markup.
    QList<Found> visibleTexts() const;
    QStringList texts() const;
    // Taps the visible item showing this text (or with this accessible name) where it is the
    // topmost thing that takes a press (its centre when it is); tapped only when the item, the
    // control it labels or its own handler took the press. covered: something else lies over
    // every part of it and nothing was pressed. tap() first waits for the page stacks to rest
    // (false when they do not within kSettleTimeoutMs).
    enum class TapOutcome { tapped, notFound, notTaken, covered };
    TapOutcome tapItem(const QString& text);
    bool tap(const QString& text);
    // Runs a screen reader's named action (as AT-SPI lists it, "previous exercise") on the
    // visible item with this text or accessible name, or on the control it labels. notTaken:
    // the item has no such action.
    TapOutcome accessibleAction(const QString& text, const QString& action);
    // No page stack is in a transition and no item waits for its layout pass.
    bool pagesSettled() const;
    // How long "tap" waits for a transition to end.
    static constexpr int kSettleTimeoutMs = 5000;
    bool screenshot(const QString& path);
    void resize(int width, int height);

    // Runs one command object and returns its one-line answer ({"command": C, "ok": ...}).
    // "wait" answers later, so the answer comes through the callback.
    void run(const json::object& command, std::function<void(json::object)> answer);

private:
    // A left-button press or release at `at` (window coordinates), delivered at once.
    void press(QPoint at, QEvent::Type type);
    // Runs the event loop until `condition` holds (true) or `timeoutMs` have passed (false).
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs);

    QQuickWindow* _window;
};

} // namespace zafi
