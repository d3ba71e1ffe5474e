#pragma once
// The session overview: what the generated workout holds (the texts of its header and four
// info boxes, its blocks and exercise rows), and "Get Started".
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_components/src/features/workout/presentation/session_blocks_model.h"
#include "zafi_state/src/container.h"

namespace zafi {

class SessionDetailsPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY changed) // title case
    Q_PROPERTY(QString name READ name NOTIFY changed) // title case
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed) // "20 minutes"
    Q_PROPERTY(QString exercisesText READ exercisesText NOTIFY changed) // "6 exercises"
    Q_PROPERTY(QString modality READ modality NOTIFY changed)
    Q_PROPERTY(QString equipmentText READ equipmentText NOTIFY changed) // one label a line, or "None"
    Q_PROPERTY(QString description READ description NOTIFY changed)
    Q_PROPERTY(SessionBlocksModel* blocks READ blocks CONSTANT)
public:
    explicit SessionDetailsPageModel(QObject* parent = nullptr);

    bool loaded() const { return _loaded; }
    QString areaOfBody() const;
    QString name() const;
    QString durationText() const;
    QString exercisesText() const { return QString::number(_exerciseCount) + QStringLiteral(" exercises"); }
    QString modality() const { return body().workoutModality; }
    QString equipmentText() const;
    QString description() const { return body().workoutDescription; }
    SessionBlocksModel* blocks() const { return _blocks; }

    // Counts a started workout, then opens the player above the overview.
    Q_INVOKABLE void getStarted();
    // The video of an exercise row, in the common dialog.
    Q_INVOKABLE void showExercise(const QString& name, const QString& videoUrl);

signals:
    void changed();

protected:
    void attached() override;

private:
    const WorkoutTemplateBody& body() const { return _workout.workoutTemplateBody; }
    void show(const state::AsyncValue<Workout>& value);

    bool _loaded = false;
    Workout _workout;
    qint64 _exerciseCount = 0;
    SessionBlocksModel* _blocks;
    state::Subscription _controller;
    state::Subscription _count;
};

} // namespace zafi
