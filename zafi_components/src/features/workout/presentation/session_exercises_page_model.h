#pragma once
// The session player: which of its views the session controller's state shows, what that view
// shows, and what its buttons and count-downs do. Every new state is a new view (stateKey),
// with fresh count-downs, also when the variant stays the same.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/workout/domain/workout_session_state.h"
#include "zafi_state/src/container.h"

#include <QQmlEngine>

namespace zafi {

class SessionExercisesPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(View view READ view NOTIFY changed)
    Q_PROPERTY(int stateKey READ stateKey NOTIFY changed)
    // Phase and coming-up views: their count-down's preset (the state's seconds + 1).
    Q_PROPERTY(int countdownSeconds READ countdownSeconds NOTIFY changed)
    // Phase view
    Q_PROPERTY(QString phaseText READ phaseText NOTIFY changed) // "Phase 1 / 2"
    Q_PROPERTY(QString blockName READ blockName NOTIFY changed) // title case
    // Coming-up and exercise views
    Q_PROPERTY(QString comingUpLabel READ comingUpLabel NOTIFY changed) // "GET READY", "TAKE A REST"
    Q_PROPERTY(QString exerciseName READ exerciseName NOTIFY changed)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
    Q_PROPERTY(QString exerciseImageUrl READ exerciseImageUrl NOTIFY changed)
    Q_PROPERTY(int exerciseLength READ exerciseLength NOTIFY changed) // the exercise's duration, seconds
    Q_PROPERTY(QString nameAudioUrl READ nameAudioUrl NOTIFY changed)
    Q_PROPERTY(QString formTipsAudioUrl READ formTipsAudioUrl NOTIFY changed)
    Q_PROPERTY(QString moveText READ moveText NOTIFY changed) // "Move 2 of 5", "Last move"
    Q_PROPERTY(QString currentBlocName READ currentBlocName NOTIFY changed) // upper case
    Q_PROPERTY(QString modality READ modality NOTIFY changed)
    Q_PROPERTY(QStringList cues READ cues NOTIFY changed)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed) // the previous control's double tap
    // Completion view
    Q_PROPERTY(QString workoutName READ workoutName NOTIFY changed) // title case
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed) // "10 min"
    Q_PROPERTY(QString totalExercisesText READ totalExercisesText NOTIFY changed)
    Q_PROPERTY(QString areaOfBody READ areaOfBody NOTIFY changed)
public:
    enum View { Phase, ComingUp, Exercise, Complete, NothingToPlay };
    Q_ENUM(View)

    using ViewModel::ViewModel;

    View view() const;
    int stateKey() const { return _stateKey; }
    const WorkoutSessionState& state() const { return _state; }

    int countdownSeconds() const;
    QString phaseText() const;
    QString blockName() const;
    QString comingUpLabel() const;
    QString exerciseName() const { return exercise().exerciseData.name; }
    QString videoUrl() const { return exercise().exerciseData.exerciseVideoUrl; }
    QString exerciseImageUrl() const { return exercise().exerciseData.exerciseImageUrl; }
    int exerciseLength() const { return int(exercise().duration); }
    QString nameAudioUrl() const { return exercise().exerciseData.exerciseAudioNameUrl; }
    QString formTipsAudioUrl() const { return exercise().exerciseData.exerciseAudioCueUrl; }
    QString moveText() const;
    QString currentBlocName() const;
    QString modality() const { return workout().workoutTemplateBody.workoutModality; }
    QStringList cues() const;
    bool canGoBack() const;
    QString workoutName() const;
    QString durationText() const;
    QString totalExercisesText() const;
    QString areaOfBody() const { return workout().workoutTemplateBody.workoutAreaOfBody; }

    // Phase view: back (on block 1 out of the player, else the previous exercise), next and the
    // end of its count-down (the coming-up view).
    Q_INVOKABLE void phaseBack();
    Q_INVOKABLE void showComingUp();
    // Coming-up view: back (on exercise 1 the phase again, else the previous exercise), next and
    // the end of its count-down (the exercise).
    Q_INVOKABLE void comingUpBack();
    Q_INVOKABLE void showExercise();
    // Exercise view: its end (timer or forward control), the previous control's double tap, and
    // "Leave Anyway" (back on the overview, nothing counted).
    Q_INVOKABLE void exerciseEnded();
    Q_INVOKABLE void previousExercise();
    Q_INVOKABLE void leave();
    // Completion view's close: the player and the overview go. When the overview was the first
    // page (the host started on "workout"), there is nothing left to show: it leaves the module.
    Q_INVOKABLE void close();

signals:
    void changed();

protected:
    void attached() override;

private:
    void show(const WorkoutSessionState& state);
    const WorkoutExercise& exercise() const;
    const Workout& workout() const;

    WorkoutSessionState _state;
    int _stateKey = 0;
    state::Subscription _controller;
};

} // namespace zafi
