#pragma once
// PageStatusRule: which status a view shows for each state of the asynchronous value it
// watches, and when it hands the value to its view.
//
// A first load shows Loading; a value shows Data and is presented; a failure shows Error. A
// reload (the value loading again after it had data or an error) depends on the reload policy:
// - KeepData: while the same user's value loads again, what is shown stays (data or error) until
//   the new value arrives;
// - ShowLoading: every reload shows Loading.
// A value that loads for another user than the one shown always shows Loading: it is not a
// refresh of what is on screen.
#include "zafi_components/src/common_widgets/async_page/page_status.h"
#include "zafi_state/src/async_value.h"

#include <QString>

#include <optional>

namespace zafi {

class PageStatusRule {
public:
    enum class Reload { KeepData, ShowLoading };

    explicit PageStatusRule(Reload reload) : _reload(reload) { }

    Reload reload() const { return _reload; }
    PageStatus::Value status() const { return _status; }

    // Moves to the status for a value in this state, seen while `userId` is the current user;
    // true when the value is to be presented (it holds new data to show).
    [[nodiscard]] bool next(bool loading, bool hasError, const QString& userId);
    template <class T>
    [[nodiscard]] bool next(const state::AsyncValue<T>& value, const QString& userId)
    {
        return next(value.isLoading(), value.hasError(), userId);
    }
    // Sets a status that does not come from a watched value (nothing to look up: Data; nothing
    // that can be looked up: Error).
    void set(PageStatus::Value status, const QString& userId);
    // Another value is watched from now on: nothing shown belongs to it, so its first load shows
    // Loading whatever the policy.
    void reset() { _shownUserId.reset(); }

private:
    Reload _reload;
    PageStatus::Value _status = PageStatus::Loading;
    // The user whose data or error is shown; none while Loading or after reset().
    std::optional<QString> _shownUserId;
};

} // namespace zafi
