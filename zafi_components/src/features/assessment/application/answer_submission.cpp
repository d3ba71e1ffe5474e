/*
 * Sends answers to the backend and turns the outcome into status reports. submitWithStatus()
 * reports progress, waits for sendAnswers() and then, on success, refreshes the assessment list
 * and counts the submission. Since the page or the whole container may go away during the request,
 * both are checked after it before anything else is touched.
 */
#include "zafi_components/src/features/assessment/application/answer_submission.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/assessments/application/assessments_providers.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/usage_data_manager.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/request_envelope.h"
#include "zafi_state/src/container.h"

namespace zafi {

namespace {
// True when the backend accepted the answers. The user id and the repository are read before
// the request goes out.
QCoro::Task<bool> sendAnswers(state::Ref& ref, json::object values)
{
    bool accepted = false;
    try {
        const QString userId = ref.read(moduleKeysManagerProvider.select(&ModuleKeys::userId));
        const AssessmentsRepository repository = ref.read(assessmentsRepositoryProvider);
        QCoro::Task<void> request = repository.submitAssessmentValue(userId, std::move(values));
        co_await std::move(request);
        // Reached only if the request did not throw. Every exception ends as false, so the caller
        // sees a plain yes or no.
        accepted = true;
    } catch (...) {
        const QString lost = failureText(std::current_exception());
        qCDebug(lcComponents, "the answers were not accepted: %s", qPrintable(lost));
    }
    co_return accepted;
}
} // namespace

QCoro::Task<void> submitWithStatus(state::Ref& ref, json::object values, std::function<void(FormSubmissionStatus)> setStatus)
{
    setStatus(FormSubmissionStatus::inProgress);
    // Taken before suspending, because ref stops reaching the container once its notifier is
    // disposed.
    state::Container* container = &ref.container();
    const state::LifeToken::Guard containerLife = container->lifeGuard();
    QCoro::Task<bool> sending = sendAnswers(ref, std::move(values));
    const bool accepted = co_await std::move(sending);
    // Must come before any use of ref or container, as neither may be used once the container is
    // gone.
    if (!containerLife.alive())
        co_return;
    const auto report = [&ref, &setStatus](FormSubmissionStatus status) {
        // A closed page silences the status only; the steps after a success still run.
        if (ref.mounted())
            setStatus(status);
    };
    try {
        if (!accepted) {
            report(FormSubmissionStatus::failure);
            co_return;
        }
        report(FormSubmissionStatus::success);
        // Goes through the container rather than ref, so the list is refreshed and the submission
        // counted even if the page closed meanwhile.
        container->invalidate(assessmentsProvider);
        container->notifier(usageDataManagerProvider).incrementAssessmentsSubmitted();
    } catch (...) {
        const QString lost = failureText(std::current_exception());
        qCWarning(lcComponents, "after the answers were accepted: %s", qPrintable(lost));
        report(FormSubmissionStatus::failure);
    }
}

} // namespace zafi
