#pragma once
/// \file
/// What the module asks of the platform's window system.
#include <QColor>
#include <functional>

namespace zafi {

/// What the module asks of the platform: portrait lock, status bar colour, closing its view.
class SystemUi {
public:
    virtual ~SystemUi() = default;
    /// Restrict the module's view to portrait-up.
    virtual void lockPortrait() = 0;
    virtual void setStatusBarColor(const QColor& color) = 0;
    /// Ask the platform to take the module's view away; the host regains control.
    virtual void closeView() = 0;
};

/// The desktop form: a desktop window has no orientation or status bar, so those are no-ops; the
/// close request is handed to whoever embeds the module.
class DesktopSystemUi : public SystemUi {
public:
    explicit DesktopSystemUi(std::function<void()> onCloseView = {}) : _onCloseView(std::move(onCloseView)) { }
    void lockPortrait() override { }
    void setStatusBarColor(const QColor&) override { }
    void closeView() override
    {
        if (_onCloseView)
            _onCloseView();
    }
    void setOnCloseView(std::function<void()> f) { _onCloseView = std::move(f); }

private:
    std::function<void()> _onCloseView;
};

} // namespace zafi
