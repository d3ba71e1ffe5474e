#pragma once
// PrescriptionScreen: the cache lookup of the exercise's video. While it loads the screen shows
// PrescriptionLoading, on an error the common error screen, with a value the player on the
// cached copy (file) or, on a miss, on the video's URL (file empty).
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

class PrescriptionScreenModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // A PrescribedExercise; read once, when the screen is complete.
    Q_PROPERTY(zafi::PrescribedExerciseValue prescribedExercise MEMBER _exercise NOTIFY exerciseChanged)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit PrescriptionScreenModel(QObject* parent = nullptr) : ViewModel(parent) { }
    Status status() const { return _status; }
    QString file() const { return _file; }

signals:
    void exerciseChanged();
    void changed();

protected:
    void attached() override;

private:
    PrescribedExerciseValue _exercise;
    Status _status = Loading;
    QString _file;
    state::Subscription _lookup;
};

} // namespace zafi
