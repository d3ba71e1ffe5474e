#include "zafi_components/src/features/prescription/presentation/prescription_screen_model.h"

#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/components_logging.h"

namespace zafi {

void PrescriptionScreenModel::attached()
{
    if (!_exercise.exercise) {
        qCWarning(lcComponents) << "PrescriptionScreen without a prescribed exercise";
        setStatus(PageStatus::Error);
        return;
    }
    const QString video = _exercise.exercise->exerciseVideo;
    if (video.isEmpty()) {
        // Nothing to look up: the player shows its spinner and waits for a play tap.
        setStatus(PageStatus::Data);
        return;
    }
    watch(cachedFileProvider(video), &PrescriptionScreenModel::present);
}

} // namespace zafi
