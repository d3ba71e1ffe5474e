/*
 * Turns a submission status into fixed text through a switch that names each enumerator.
 */
#include "zafi_components/src/features/assessment/domain/form_submission_status.h"

namespace zafi {

QString statusName(FormSubmissionStatus status)
{
    switch (status) {
    case FormSubmissionStatus::initial: return QStringLiteral("initial");
    case FormSubmissionStatus::inProgress: return QStringLiteral("inProgress");
    case FormSubmissionStatus::success: return QStringLiteral("success");
    case FormSubmissionStatus::failure: return QStringLiteral("failure");
    }
    // Reached by a value outside the enumerators, such as one cast from an integer; the result is
    // then a null QString.
    return {};
}

} // namespace zafi
