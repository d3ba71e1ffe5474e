#pragma once
// The health score page's state: the score and the user's body flags, fetched one after the
// other for the current user id, the list shortened until the user asks to see all of it.
#include "zafi_components/src/features/health_score/domain/health_score_state.h"
#include "zafi_state/src/container.h"

namespace zafi {

class HealthScoreController : public state::AsyncNotifier<HealthScoreState> {
public:
    // Shows the full list (true) or the short one (false). Does nothing unless the state holds
    // data.
    void setList(bool showAll);

    [[nodiscard]] const QList<UserBodyFlag>& originalUserBodyFlags() const noexcept { return _originalUserBodyFlags; }
    [[nodiscard]] const QList<UserBodyFlag>& shortList() const noexcept { return _shortList; }

protected:
    QCoro::Task<HealthScoreState> build() override;

private:
    QList<UserBodyFlag> _originalUserBodyFlags;
    QList<UserBodyFlag> _shortList;
};

// Built when the page first watches it, discarded when the page closes; a change of the user id
// builds it again.
inline const auto healthScoreControllerProvider =
    state::AsyncNotifierProvider<HealthScoreController>::autoDispose("healthScoreControllerProvider");

} // namespace zafi
