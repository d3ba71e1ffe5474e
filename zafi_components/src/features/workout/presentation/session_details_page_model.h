#pragma once
// The session overview: what the generated workout holds (the texts of its header and four
// info boxes, its blocks and exercise rows), and "Get Started".
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include "zafi_components/src/features/workout/application/workout_offline_download.h"
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_components/src/features/workout/presentation/session_blocks_model.h"
#include "zafi_state/src/container.h"

namespace zafi {

class SessionDetailsPageModel : public zafi::ViewModel {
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
    Q_PROPERTY(zafi::SessionBlocksModel* blocks READ blocks CONSTANT)
    // Offline: the size of the session's media and what the cache holds of it ("Media: 12.4 MB",
    // "Media: size unknown", "Downloading 3 of 9 files", "Available offline (12.4 MB)", why it
    // does not fit, or the failure), the action the button offers ("Download for offline",
    // "Cancel", "Try again"; empty: no button), whether "Remove download" is offered, and the
    // progress. The download runs on when the overview closes; a new visit shows it again.
    Q_PROPERTY(QString offlineText READ offlineText NOTIFY offlineChanged)
    Q_PROPERTY(QString offlineAction READ offlineAction NOTIFY offlineChanged)
    Q_PROPERTY(bool offlineRemovable READ offlineRemovable NOTIFY offlineChanged)
    Q_PROPERTY(double offlineProgress READ offlineProgress NOTIFY offlineChanged) // 0 to 1
    Q_PROPERTY(bool offlineDownloading READ offlineDownloading NOTIFY offlineChanged)
public:
    explicit SessionDetailsPageModel(QObject* parent = nullptr);

    bool loaded() const { return _loaded; }
    QString areaOfBody() const;
    QString name() const;
    QString durationText() const;
    QString exercisesText() const;
    QString modality() const { return body().workoutModality; }
    QString equipmentText() const;
    QString description() const { return body().workoutDescription; }
    SessionBlocksModel* blocks() const { return _blocks; }

    QString offlineText() const;
    QString offlineAction() const;
    bool offlineRemovable() const;
    double offlineProgress() const;
    bool offlineDownloading() const;
    WorkoutOfflineDownload* offline() const { return _offline.get(); }
    // The offline button: starts, cancels or retries the download.
    Q_INVOKABLE void offlineTap();
    // "Remove download": the session's files are no longer kept.
    Q_INVOKABLE void offlineRemove();

    // Counts a started workout, then opens the player above the overview.
    Q_INVOKABLE void getStarted();
    // The video of an exercise row, in the common dialog.
    Q_INVOKABLE void showExercise(const QString& name, const QString& videoUrl);

signals:
    void changed();
    void offlineChanged();

protected:
    void attached() override;

private:
    const WorkoutTemplateBody& body() const { return _workout.workoutTemplateBody; }
    void show(const state::AsyncValue<Workout>& value);

    bool _loaded = false;
    Workout _workout;
    qint64 _exerciseCount = 0;
    SessionBlocksModel* _blocks;
    std::shared_ptr<WorkoutOfflineDownload> _offline; // held by the downloads of the process too
    state::Subscription _controller;
    state::Subscription _count;
};

} // namespace zafi
