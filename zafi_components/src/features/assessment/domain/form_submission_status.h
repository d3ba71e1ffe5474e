#pragma once
// Where the submission of an answer (a single assessment or a whole series) stands.
namespace zafi {

enum class FormSubmissionStatus { initial, inProgress, success, failure };

} // namespace zafi
