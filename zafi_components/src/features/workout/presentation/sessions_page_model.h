#pragma once
// The pre-made sessions page ("minis"): loading, error, or one of three layouts of the
// controller's state, and the tile tap (select the template, then open the loading page).
//
//   AsyncPage { model: SessionsPageModel { id: sessions }; content: ... }
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/workout/domain/workout_pregenerated_state.h"
#include "zafi_components/src/features/workout/presentation/workout_category_sections.h"
#include "zafi_components/src/features/workout/presentation/workout_template_tiles.h"

#include <QQmlEngine>

namespace zafi {

class SessionsPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Layout layout READ layout NOTIFY changed)
    Q_PROPERTY(zafi::WorkoutTemplateTiles* recommended READ recommended CONSTANT)
    Q_PROPERTY(zafi::WorkoutCategorySections* categories READ categories CONSTANT)
    Q_PROPERTY(zafi::WorkoutTemplateTiles* workouts READ workouts CONSTANT)
public:
    // Empty: nothing at all; Grid: every template (no host categories); Sections: the
    // recommended list, then the categories.
    enum Layout { Empty, Grid, Sections };
    Q_ENUM(Layout)

    // New module keys reload the sessions (the same user's too), with the loading view.
    explicit SessionsPageModel(QObject* parent = nullptr);

    Layout layout() const { return _layout; }
    WorkoutTemplateTiles* recommended() const { return _recommended; }
    WorkoutCategorySections* categories() const { return _categories; }
    WorkoutTemplateTiles* workouts() const { return _workouts; }

protected:
    void attached() override;
    void present(const WorkoutPregeneratedState& state);

private:
    void open(const WorkoutTemplate& t);

    Layout _layout = Empty;
    WorkoutTemplateTiles* _recommended;
    WorkoutCategorySections* _categories;
    WorkoutTemplateTiles* _workouts;
};

// Which layout shows this state.
[[nodiscard]] SessionsPageModel::Layout sessionsLayout(const WorkoutPregeneratedState& state);

} // namespace zafi
