#pragma once
// Keeping the screen on while something plays that the user watches without touching (a timed
// exercise). Whoever needs it holds a hold; the screen may turn off again when the last hold is
// dropped.
//
//   ScreenWake::Hold hold = screenWake->hold();   // screen stays on
//   hold.reset();                                 // released (also when the holder goes)
#include <memory>

namespace zafi {

class ScreenWake : public std::enable_shared_from_this<ScreenWake> {
public:
    using Hold = std::shared_ptr<void>;

    virtual ~ScreenWake();
    // A new hold; the screen is kept on while any hold of this object lives.
    [[nodiscard]] Hold hold();
    [[nodiscard]] int holds() const { return _holds; }
    [[nodiscard]] bool keepsScreenOn() const { return _holds > 0; }

protected:
    // Called when the first hold is taken (true) and when the last is dropped (false).
    virtual void apply(bool keepOn) = 0;

private:
    int _holds = 0;
};

// Where nothing can keep the screen on: nothing to do.
class DesktopScreenWake : public ScreenWake {
protected:
    void apply(bool) override { }
};

// The platform's: org.freedesktop.ScreenSaver on the session bus on Linux, nothing elsewhere.
[[nodiscard]] std::shared_ptr<ScreenWake> systemScreenWake();

} // namespace zafi
