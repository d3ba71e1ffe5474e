#pragma once
#include "zafi_components/src/persistence/usage_data.h"
#include "zafi_state/src/container.h"

namespace zafi {

// The usage counters of the visit. Each increment also posts a user event to the backend.
// An increment takes a dependency on the user id and the backend client, so a change of
// either starts the counters again from zero.
class UsageDataManager : public state::Notifier<UsageData> {
public:
    void incrementAssessmentsStarted();
    void incrementAssessmentsSubmitted();
    void incrementWorkoutsStarted();
    void incrementWorkoutsCompleted();

protected:
    UsageData build() override { return UsageData{}; }

private:
    void count(int (UsageData::*counter)() const, void (UsageData::*setCounter)(int), const char* eventName);
};

inline const auto usageDataManagerProvider = state::NotifierProvider<UsageDataManager>::keepAlive("usageDataManagerProvider");

} // namespace zafi
