/*
 * A list model whose rows each own a child container with that row's template as an override.
 * Display and taps both read the template back through templateAt(), so they agree on what a row
 * holds. The rows change only as a whole, in setTemplates().
 */
#include "zafi_components/src/features/workout/presentation/workout_template_tiles.h"

#include "zafi_components/src/features/workout/application/workout_pregenerated_controller.h"
#include "zafi_components/src/utils/text_helpers.h"

namespace zafi {

WorkoutTemplateTiles::WorkoutTemplateTiles(QObject* parent) : QAbstractListModel(parent) { }
WorkoutTemplateTiles::~WorkoutTemplateTiles() = default;

void WorkoutTemplateTiles::setTemplates(state::Container& container, const QList<WorkoutTemplate>& templates)
{
    beginResetModel();
    _scopes.clear();
    for (const WorkoutTemplate& t : templates)
        _scopes.push_back(std::make_unique<state::Container>(
            container, std::vector<state::Override>{currentMiniWorkoutProvider.overrideWithValue(t)}));
    endResetModel();
    // A model reset does not notify the count property, so it needs its own signal.
    emit countChanged();
}

WorkoutTemplate WorkoutTemplateTiles::templateAt(int row) const
{
    // at() throws for a row out of range, so callers check the row first.
    return _scopes.at(std::size_t(row))->read(currentMiniWorkoutProvider);
}

void WorkoutTemplateTiles::tap(int row)
{
    // Calling an empty std::function would throw, so a tap without an action is ignored.
    if (row < 0 || row >= count() || !_tap)
        return;
    _tap(templateAt(row));
}

QVariant WorkoutTemplateTiles::data(const QModelIndex& index, int role) const
{
    // A valid index has no negative row, which leaves the upper bound to test.
    if (!index.isValid() || index.row() >= count())
        return {};
    const WorkoutTemplate t = templateAt(index.row());
    switch (role) {
    case TemplateIdRole: return int(t.id);
    case NameRole: return t.name;
    case ImageUrlRole: return t.linkToImage;
    case DurationTextRole: return minutesShort(t.duration);
    case DescriptionRole: return t.description;
    default: return {};
    }
}

QHash<int, QByteArray> WorkoutTemplateTiles::roleNames() const
{
    return {{TemplateIdRole, "templateId"},
            {NameRole, "name"},
            {ImageUrlRole, "imageUrl"},
            {DurationTextRole, "durationText"},
            {DescriptionRole, "description"}};
}

} // namespace zafi
