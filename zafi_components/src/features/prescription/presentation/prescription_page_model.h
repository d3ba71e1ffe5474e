#pragma once
// The player's route page: fetches the exercise by id and says which screen to show.
//
//   AsyncPage { model: PrescriptionPageModel { id: page; prescribedExerciseId: root.prescribedExerciseId }
//               content: PrescriptionScreen { prescribedExercise: page.prescribedExercise; index: root.index } }
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"

#include <QQmlEngine>
#include <QVariant>

namespace zafi {

class PrescriptionPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the page is complete.
    Q_PROPERTY(int prescribedExerciseId MEMBER _id NOTIFY idChanged)
    // The fetched PrescribedExercise (for PrescriptionScreen), invalid until then.
    Q_PROPERTY(QVariant prescribedExercise READ prescribedExercise NOTIFY changed)
public:
    // The exercise is fetched once; a fetch shows the player's loading view.
    explicit PrescriptionPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }
    QVariant prescribedExercise() const { return _exercise; }

signals:
    void idChanged();

protected:
    void attached() override;
    void present(const PrescribedExercise& exercise) { _exercise = QVariant::fromValue(exercise); }

private:
    int _id = 0;
    QVariant _exercise;
};

} // namespace zafi
