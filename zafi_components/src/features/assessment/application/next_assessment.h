#pragma once
// Which single assessment "Continue" leads to after one has been answered.
#include "assessments_repository/src/models/assessment_category.h"
#include "zafi_state/src/core.h"

#include <optional>

namespace zafi {

// The single assessment that follows `assessmentId` in the first category holding it; none
// when it is the category's last, when a series follows, or when it is not in the list.
[[nodiscard]] std::optional<qint64> nextAssessmentId(const QList<AssessmentCategory>& categories, qint64 assessmentId);

// nextAssessmentId over the loaded list. Absent while no list is alive (it never starts a fetch
// by itself) and while the list loads, is fetched again or failed.
extern const state::Family<state::Provider<std::optional<qint64>>, qint64> nextAssessmentIdProvider;

} // namespace zafi
