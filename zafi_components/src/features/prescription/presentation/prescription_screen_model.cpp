#include "zafi_components/src/features/prescription/presentation/prescription_screen_model.h"

#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"

namespace zafi {

void PrescriptionScreenModel::attached()
{
    if (!_exercise.exercise) {
        qCWarning(lcComponents) << "PrescriptionScreen without a prescribed exercise";
        _status = Error;
        emit changed();
        return;
    }
    const QString video = _exercise.exercise->exerciseVideo;
    if (video.isEmpty()) {
        // Nothing to look up: the player shows its spinner and waits for a play tap.
        _status = Data;
        emit changed();
        return;
    }
    _lookup = container().listen(
        cachedFileProvider(video),
        [this](const state::AsyncValue<CachedFile>& value) {
            if (value.isLoading()) {
                _status = Loading;
            } else if (value.hasError()) {
                _status = Error;
            } else {
                _status = Data;
                const CachedFile& entry = value.value();
                _file = entry ? entry->filePath : QString();
            }
            emit changed();
        },
        true);
}

} // namespace zafi
