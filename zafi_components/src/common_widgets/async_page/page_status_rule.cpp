/*
 * Derives the page status from the loading and error flags, remembering whose result is on screen
 * to decide whether a reload may keep it.
 */
#include "zafi_components/src/common_widgets/async_page/page_status_rule.h"

namespace zafi {

bool PageStatusRule::next(bool loading, bool hasError, const QString& userId)
{
    if (loading) {
        // An empty optional differs from an empty user id, so a first load shows Loading even when
        // userId is empty.
        const bool sameUserShown = _shownUserId && *_shownUserId == userId;
        if (_reload == Reload::KeepData && sameUserShown)
            return false;
        _status = PageStatus::Loading;
        _shownUserId.reset();
        return false;
    }
    set(hasError ? PageStatus::Error : PageStatus::Data, userId);
    return !hasError;
}

void PageStatusRule::set(PageStatus::Value status, const QString& userId)
{
    _status = status;
    if (status == PageStatus::Loading)
        _shownUserId.reset();
    else
        _shownUserId = userId;
}

} // namespace zafi
