#pragma once
// The preview of the next prescription (PrescriptionPreviewDialog): a 5 s count-down, made and
// started once when the dialog opens, that then opens the next exercise in place of the player
// below. Closing the dialog for any reason disposes the count-down with this model, so a closed
// preview never navigates.
//
//   PrescriptionPreviewModel { id: preview; index: root.index; prescribedExercise: root.prescribedExercise }
//   ZafiText { text: preview.secondsText }
//   RoundedButton { onTapped: preview.goToNextPrescription() }   // and Back: preview.close()
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"

#include <QQmlEngine>

#include <memory>

namespace zafi {

class CountDownTimer;

class PrescriptionPreviewModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The next exercise and its running position. The exercise is read as soon as it is set, so
    // that the video player below gets its url when it is made (a player never swaps its
    // controller later).
    Q_PROPERTY(
        zafi::PrescribedExerciseValue prescribedExercise READ prescribedExercise WRITE setPrescribedExercise NOTIFY fieldsChanged)
    Q_PROPERTY(int index MEMBER _index NOTIFY fieldsChanged)
    Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY fieldsChanged)
    Q_PROPERTY(QString secondsText READ secondsText NOTIFY secondsChanged)
public:
    static constexpr std::chrono::milliseconds kPreviewLength{5000};

    explicit PrescriptionPreviewModel(QObject* parent = nullptr);
    ~PrescriptionPreviewModel() override;

    PrescribedExerciseValue prescribedExercise() const { return _exerciseValue; }
    void setPrescribedExercise(const PrescribedExerciseValue& value);
    QString name() const { return _exercise.name; }
    QString videoUrl() const { return _exercise.exerciseVideo; }
    QString secondsText() const;
    CountDownTimer* timer() const { return _timer.get(); }

    // Closes the dialog, then opens the next exercise in place of the player.
    Q_INVOKABLE void goToNextPrescription();
    // Closes the dialog only; the player below stays as it was.
    Q_INVOKABLE void close();

signals:
    void fieldsChanged();
    void secondsChanged();

protected:
    void attached() override;

private:
    PrescribedExerciseValue _exerciseValue;
    int _index = 0;
    PrescribedExercise _exercise;
    std::unique_ptr<CountDownTimer> _timer;
    bool _done = false;
};

} // namespace zafi
