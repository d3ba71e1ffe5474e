#include "zafi_components/src/features/prescription/presentation/prescription_page_model.h"

#include "zafi_components/src/features/prescription/application/prescription_providers.h"

namespace zafi {

void PrescriptionPageModel::attached()
{
    _fetch = container().listen(
        getPrescribedExerciseProvider(_id),
        [this](const state::AsyncValue<PrescribedExercise>& value) {
            if (value.isLoading()) {
                _status = Loading;
            } else if (value.hasError()) {
                _status = Error;
            } else {
                _status = Data;
                _exercise = {value.value()};
            }
            emit changed();
        },
        true);
}

} // namespace zafi
