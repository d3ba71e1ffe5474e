#pragma once
// The player's route page: fetches the exercise by id and says which screen to show.
//
//   AsyncPage { model: PrescriptionPageModel { id: page; prescribedExerciseId: root.prescribedExerciseId }
//               content: PrescriptionScreen { prescribedExercise: page.prescribedExercise; index: root.index } }
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the page is complete.
    Q_PROPERTY(int prescribedExerciseId MEMBER _id NOTIFY idChanged)
    // The fetched exercise (for PrescriptionScreen), empty until then.
    Q_PROPERTY(zafi::PrescribedExerciseValue prescribedExercise READ prescribedExercise NOTIFY changed)
public:
    // The exercise is fetched once; a fetch shows the player's loading view.
    explicit PrescriptionPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }
    PrescribedExerciseValue prescribedExercise() const { return _exercise; }

signals:
    void idChanged();

protected:
    void attached() override;
    void present(const PrescribedExercise& exercise) { _exercise = {exercise}; }

private:
    int _id = 0;
    PrescribedExerciseValue _exercise;
};

} // namespace zafi
