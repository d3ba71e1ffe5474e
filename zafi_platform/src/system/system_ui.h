#pragma once
/// \file
/// What the module asks of the platform's window system.
#include <QColor>
#include <functional>

#include <zafi/zafi_export.h>

namespace zafi {

/// What the module asks of the platform: portrait lock, status bar colour, closing its view.
class ZAFI_EXPORT SystemUi {
public:
    virtual ~SystemUi() = default;
    /// Restrict the module's view to portrait-up.
    virtual void lockPortrait() = 0;
    /// Colour the status bar above the view (the module asks for a transparent one).
    virtual void setStatusBarColor(const QColor& color) = 0;
    /// Ask the platform to take the module's view away; the host regains control.
    virtual void closeView() = 0;
};

/// The desktop form: a desktop window has no orientation or status bar, so those are no-ops; the
/// close request is handed to whoever embeds the module.
class ZAFI_EXPORT DesktopSystemUi : public SystemUi {
public:
    /// `onCloseView` runs when the module asks to close its view; it may destroy the module.
    explicit DesktopSystemUi(std::function<void()> onCloseView = {}) : _onCloseView(std::move(onCloseView)) { }
    /// Nothing to lock on a desktop.
    void lockPortrait() override { }
    /// A desktop window has no status bar.
    void setStatusBarColor(const QColor&) override { }
    /// Runs the close callback, if any.
    void closeView() override
    {
        if (_onCloseView)
            _onCloseView();
    }
    /// Replaces the close callback.
    void setOnCloseView(std::function<void()> f) { _onCloseView = std::move(f); }

private:
    std::function<void()> _onCloseView;
};

} // namespace zafi
