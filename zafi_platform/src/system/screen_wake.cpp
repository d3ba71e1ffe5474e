#include "zafi_platform/src/system/screen_wake.h"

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

} // namespace zafi
