/*
 * Decides when the observers of a page model hear of a change. Each watched value passes through
 * the rule and then shown(), which compares the new status with the last one announced;
 * setStatus() skips that comparison and always emits.
 */
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_state/src/container.h"

namespace zafi {

QString AsyncPageModel::ruleUserId() const
{
    if (_rule.reload() != Reload::KeepData)
        return {};
    return container().read(moduleKeysManagerProvider.select(&ModuleKeys::userId));
}

void AsyncPageModel::setStatus(PageStatus::Value status)
{
    _rule.set(status, ruleUserId());
    _shownStatus = status;
    emit changed();
}

void AsyncPageModel::shown(bool presented, const QString& error)
{
    const PageStatus::Value now = _rule.status();
    // A second failure with no Loading in between also ends here, without a log line or signal.
    if (!presented && now == _shownStatus)
        return; // a reload that keeps what is shown
    if (now == PageStatus::Error && !error.isEmpty())
        qCDebug(lcComponents) << metaObject()->className() << "shows the error screen:" << error;
    _shownStatus = now;
    emit changed();
}

} // namespace zafi
