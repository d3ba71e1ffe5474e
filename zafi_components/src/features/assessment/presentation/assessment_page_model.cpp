#include "zafi_components/src/features/assessment/presentation/assessment_page_model.h"

#include "zafi_components/src/features/assessment/application/assessment_input.h"

namespace zafi {

void AssessmentPageModel::setAssessmentId(int id)
{
    setWatched(_assessmentId, id, &AssessmentPageModel::assessmentIdChanged, &AssessmentPageModel::watch);
}

void AssessmentPageModel::watch()
{
    _subscription = container().listen(
        getAssessmentProvider(_assessmentId),
        [this](const state::AsyncValue<Assessment>& v) {
            switch (v.status()) {
            case state::AsyncStatus::Loading: _status = Loading; break;
            case state::AsyncStatus::Error: _status = Error; break;
            case state::AsyncStatus::Data:
                _status = Data;
                _assessment = {v.value()};
                break;
            }
            emit changed();
        },
        true);
}

} // namespace zafi
