#pragma once
// The tiles of a list of pre-made sessions. Each row is built inside a scope of its own that
// overrides currentMiniWorkoutProvider with the row's template; what a tile shows and what its
// tap opens are read from that scope.
//
//   Repeater { model: page.recommended; delegate: WorkoutRecommendedItem {} }   // roles below
//   onTapped: tiles.tap(index)
#include "zafi_components/src/features/workout/domain/workout_template.h"
#include "zafi_state/src/container.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <vector>

namespace zafi {

class WorkoutTemplateTiles : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { TemplateIdRole = Qt::UserRole + 1, NameRole, ImageUrlRole, DurationTextRole, DescriptionRole };
    using TapAction = std::function<void(const WorkoutTemplate&)>;

    explicit WorkoutTemplateTiles(QObject* parent = nullptr);
    ~WorkoutTemplateTiles() override;

    // One scope per template, children of `container`, which must outlive this model.
    void setTemplates(state::Container& container, const QList<WorkoutTemplate>& templates);
    void setTapAction(TapAction action) { _tap = std::move(action); }

    int count() const { return int(_scopes.size()); }
    // The template as the row's scope sees it.
    [[nodiscard]] WorkoutTemplate templateAt(int row) const;
    // A tap on the row's tile.
    Q_INVOKABLE void tap(int row);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

private:
    std::vector<std::unique_ptr<state::Container>> _scopes;
    TapAction _tap;
};

} // namespace zafi
