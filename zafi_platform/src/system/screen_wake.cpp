#include "zafi_platform/src/system/screen_wake.h"

#ifdef ZAFI_HAS_DBUS
#include "zafi_platform/src/system/dbus/screen_saver_wake.h"
#endif

namespace zafi {

ScreenWake::~ScreenWake() = default;

ScreenWake::Hold ScreenWake::hold()
{
    if (_holds++ == 0)
        apply(true);
    // The hold keeps this object alive, so it can always be given back.
    std::shared_ptr<ScreenWake> self = shared_from_this();
    return Hold(static_cast<void*>(this), [self](void*) {
        if (--self->_holds == 0)
            self->apply(false);
    });
}

std::shared_ptr<ScreenWake> systemScreenWake()
{
#ifdef ZAFI_HAS_DBUS
    return std::make_shared<ScreenSaverWake>();
#else
    return std::make_shared<DesktopScreenWake>();
#endif
}

} // namespace zafi
