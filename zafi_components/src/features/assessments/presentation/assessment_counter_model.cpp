/*
 * Copies each count the provider delivers into the model, then emits the one signal that all three
 * QML properties share.
 */
#include "zafi_components/src/features/assessments/presentation/assessment_counter_model.h"

#include "zafi_components/src/features/assessments/application/assessments_providers.h"

namespace zafi {

void AssessmentCounterModel::attached()
{
    _counter = container().listen(
        assessmentsCounterProvider,
        [this](const AssessmentsCount& count) {
            _completed = count.completed;
            _total = count.total;
            emit changed();
        },
        true);
}

} // namespace zafi
