#pragma once
// Where the submission of an answer (a single assessment or a whole series) stands.
#include <QString>

namespace zafi {

enum class FormSubmissionStatus { initial, inProgress, success, failure };

// "initial", "inProgress", "success", "failure" (for debug text).
[[nodiscard]] QString statusName(FormSubmissionStatus status);

} // namespace zafi
