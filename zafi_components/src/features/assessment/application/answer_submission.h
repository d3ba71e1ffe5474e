#pragma once
// The one submission path of single assessments and series alike.
#include "zafi_components/src/features/assessment/domain/form_submission_status.h"
#include "zafi_platform/src/json.h"
#include "zafi_state/src/core.h"

#include <QCoroTask>

#include <functional>

namespace zafi {

// Sends `values` for the current user and reports where the submission stands through
// `setStatus`: inProgress at once, then success or failure. On success the assessment list is
// fetched again with fresh completion marks and the submission is counted (which posts
// "assessment_submitted"). `ref` belongs to the submitting notifier, which the caller keeps
// alive until the returned task ends; once the notifier is disposed (its page closed) nothing
// more is reported, and once the module is gone nothing more happens at all.
[[nodiscard]] QCoro::Task<void> submitWithStatus(state::Ref& ref, json::object values,
                                                 std::function<void(FormSubmissionStatus)> setStatus);

} // namespace zafi
