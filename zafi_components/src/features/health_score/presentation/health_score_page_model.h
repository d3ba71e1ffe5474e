#pragma once
// The health score page's model: it watches the health score controller while the page lives,
// tells the page which screen to show (loading, error, content) and holds the content's one
// switch, whether all body segments are listed.
//
//   AsyncPage { model: HealthScorePageModel { id: model }; content: ... }
//   Button { visible: model.seeAllOffered; text: model.seeAll ? "SEE LESS" : "SEE ALL"; onClicked: model.toggleSeeAll() }
#include <QColor>
#include <QQmlEngine>
#include <QVariantList>

#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/health_score/domain/health_score_state.h"

namespace zafi {

// The colour of a flag's status square: "RED", "GREEN" and "YELLOW" (exactly so) have their
// traffic-light colours, any other text is black.
[[nodiscard]] QColor bodyFlagStatusColor(const QString& status);
// The same status as a word for screen readers: "red", "green", "yellow", or "neutral" for the
// fourth, black status.
[[nodiscard]] QString bodyFlagStatusWord(const QString& status);

class HealthScorePageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int score READ score NOTIFY changed)
    // One map per flag to list now: {"label", "status", "statusColor", "statusWord", "shaded"};
    // "shaded" is true for the first, third, fifth... row.
    Q_PROPERTY(QVariantList bodyFlags READ bodyFlags NOTIFY changed)
    Q_PROPERTY(int totalBodyFlags READ totalBodyFlags NOTIFY changed)
    // The "SEE ALL" / "SEE LESS" control is offered only when the short list leaves flags out.
    Q_PROPERTY(bool seeAllOffered READ seeAllOffered NOTIFY changed)
    Q_PROPERTY(bool seeAll READ seeAll NOTIFY seeAllChanged)
public:
    // The score is fetched again only for another user, with the loading screen.
    explicit HealthScorePageModel(QObject* parent = nullptr);

    int score() const { return int(_state.score); }
    QVariantList bodyFlags() const;
    int totalBodyFlags() const { return int(_state.totalBodyFlags); }
    bool seeAllOffered() const { return status() == PageStatus::Data && _state.totalBodyFlags > 4; }
    bool seeAll() const { return _seeAll; }
    const HealthScoreState& state() const { return _state; }

    // Flips seeAll (the page redraws at once), then asks the controller for the matching list.
    // Does nothing unless the control is offered.
    Q_INVOKABLE void toggleSeeAll();

signals:
    void seeAllChanged();

protected:
    void attached() override;
    void present(const HealthScoreState& state) { _state = state; }

private:
    void setSeeAll(bool seeAll);

    HealthScoreState _state;
    bool _seeAll = false;
};

} // namespace zafi
