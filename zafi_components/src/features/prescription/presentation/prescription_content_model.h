#pragma once
// The prescription player (PrescriptionContent): one prescribed exercise played by the timed
// exercise engine in its prescription form, the count-down of the exercise's recommended
// duration started with its looping video once the video is ready, the spoken name, form tips
// and timing cues under the prescriptions' audio settings.
//
// End action (the count-down reaches 0, or Next after stopping): the screen's customAction when
// one is given, else the preview of the next prescription. Back action (double tap on
// Previous): the previous prescription in place of this page, offered only when there is one.
//
//   PrescriptionContentModel { id: player; prescribedExercise: root.prescribedExercise
//                              file: root.file; index: root.index; customAction: root.customAction
//                              videoOutput: surface.output }
//   TimedExerciseCountDown { engine: player.engine }
//   TimedExerciseControls { engine: player.engine }
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise_model.h"
#include "zafi_components/src/features/prescription/presentation/prescribed_exercise_value.h"

#include <QJSValue>
#include <QQmlEngine>

#include <optional>

namespace zafi {

class PrescriptionContentModel : public zafi::TimedExerciseModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the view is complete: the exercise, the cached copy of its video (empty: the
    // URL streams), its running position (-1: none, a player placed by another feature) and the
    // action that replaces the preview (a function, or null).
    Q_PROPERTY(zafi::PrescribedExerciseValue prescribedExercise MEMBER _exerciseValue NOTIFY prescriptionChanged)
    Q_PROPERTY(QString file MEMBER _file NOTIFY prescriptionChanged)
    Q_PROPERTY(int index MEMBER _indexValue NOTIFY prescriptionChanged)
    Q_PROPERTY(QJSValue customAction READ customAction WRITE setCustomAction NOTIFY prescriptionChanged)
    Q_PROPERTY(QString name READ name NOTIFY prescriptionChanged)
public:
    explicit PrescriptionContentModel(QObject* parent = nullptr);
    ~PrescriptionContentModel() override;

    QJSValue customAction() const { return _customAction; }
    void setCustomAction(const QJSValue& action)
    {
        _customAction = action;
        emit prescriptionChanged();
    }
    QString name() const { return _exercise.name; }
    std::optional<int> position() const { return _index; }

signals:
    void prescriptionChanged();

protected:
    void attached() override;
    TimedExerciseContent content() const override;
    bool hasBackAction() const override { return _canGoBack; }
    void endAction() override;
    void backAction() override;

private:
    void showNextPrescriptionDialog();

    PrescribedExerciseValue _exerciseValue;
    QString _file;
    int _indexValue = -1;
    QJSValue _customAction;

    PrescribedExercise _exercise;
    std::optional<int> _index;
    bool _canGoBack = false;
};

} // namespace zafi
