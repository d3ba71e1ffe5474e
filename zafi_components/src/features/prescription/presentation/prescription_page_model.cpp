/*
 * Fetches one exercise by the id held when the model is attached and hands it to present().
 */
#include "zafi_components/src/features/prescription/presentation/prescription_page_model.h"

#include "zafi_components/src/features/prescription/application/prescription_providers.h"

namespace zafi {

void PrescriptionPageModel::attached()
{
    watch(getPrescribedExerciseProvider(_id), &PrescriptionPageModel::present);
}

} // namespace zafi
