#pragma once
// The player's route page: fetches the exercise by id and says which screen to show.
//
//   PrescriptionPageModel { id: page; prescribedExerciseId: root.prescribedExerciseId }
//   PrescriptionScreen { prescribedExercise: page.prescribedExercise; index: root.index }
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the page is complete.
    Q_PROPERTY(int prescribedExerciseId MEMBER _id NOTIFY idChanged)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    // The fetched exercise (for PrescriptionScreen), empty until then.
    Q_PROPERTY(zafi::PrescribedExerciseValue prescribedExercise READ prescribedExercise NOTIFY changed)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit PrescriptionPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    Status status() const { return _status; }
    PrescribedExerciseValue prescribedExercise() const { return _exercise; }

signals:
    void idChanged();
    void changed();

protected:
    void attached() override;

private:
    int _id = 0;
    Status _status = Loading;
    PrescribedExerciseValue _exercise;
    state::Subscription _fetch;
};

} // namespace zafi
