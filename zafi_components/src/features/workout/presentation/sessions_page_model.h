#pragma once
// The pre-made sessions page ("minis"): loading, error, or one of three layouts of the
// controller's state, and the tile tap (select the template, then open the loading page).
//
//   SessionsPageModel { id: sessions }
//   Loader { sourceComponent: sessions.status === SessionsPageModel.Data ? content : ... }
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include "zafi_components/src/features/workout/domain/workout_pregenerated_state.h"
#include "zafi_components/src/features/workout/presentation/workout_category_sections.h"
#include "zafi_components/src/features/workout/presentation/workout_template_tiles.h"
#include "zafi_state/src/container.h"

namespace zafi {

class SessionsPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(zafi::WorkoutTemplateTiles* recommended READ recommended CONSTANT)
    Q_PROPERTY(zafi::WorkoutCategorySections* categories READ categories CONSTANT)
    Q_PROPERTY(zafi::WorkoutTemplateTiles* workouts READ workouts CONSTANT)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)
    // Empty: nothing at all; Grid: every template (no host categories); Sections: the
    // recommended list, then the categories.
    enum Layout { Empty, Grid, Sections };
    Q_ENUM(Layout)

    explicit SessionsPageModel(QObject* parent = nullptr);

    Status status() const { return _status; }
    Layout layout() const { return _layout; }
    WorkoutTemplateTiles* recommended() const { return _recommended; }
    WorkoutCategorySections* categories() const { return _categories; }
    WorkoutTemplateTiles* workouts() const { return _workouts; }

signals:
    void changed();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<WorkoutPregeneratedState>& value);
    void open(const WorkoutTemplate& t);

    Status _status = Loading;
    Layout _layout = Empty;
    WorkoutTemplateTiles* _recommended;
    WorkoutCategorySections* _categories;
    WorkoutTemplateTiles* _workouts;
    state::Subscription _controller;
};

// Which layout shows this state.
[[nodiscard]] SessionsPageModel::Layout sessionsLayout(const WorkoutPregeneratedState& state);

} // namespace zafi
