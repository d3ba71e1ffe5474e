#pragma once
// The assessment list of the current user and its completed/total counter.
#include "assessments_repository/src/models/assessment_category.h"
#include "zafi_state/src/container.h"

namespace zafi {

// The user's categories with their series and single assessments. Fetched when first watched,
// discarded when nothing watches it; a change of user id fetches it again, and every accepted
// submission invalidates it.
extern const state::AsyncProvider<QList<AssessmentCategory>> assessmentsProvider;

struct AssessmentsCount {
    int completed = 0;
    int total = 0;
    friend bool operator==(const AssessmentsCount&, const AssessmentsCount&) = default;
};

// Completed and total rows over all categories (a series is one row). 0/0 while the list loads,
// also while it is fetched again with the old rows still shown, and when it failed.
[[nodiscard]] AssessmentsCount countAssessments(const state::AsyncValue<QList<AssessmentCategory>>& list);
extern const state::Provider<AssessmentsCount> assessmentsCounterProvider;

} // namespace zafi
