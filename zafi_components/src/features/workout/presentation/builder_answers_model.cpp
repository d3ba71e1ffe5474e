/*
 * Feeds the answer buttons of one question to a list view, choosing between a full reset and
 * per-row updates by whether the number of answers has changed.
 */
#include "zafi_components/src/features/workout/presentation/builder_answers_model.h"

namespace zafi {

void BuilderAnswersModel::setAnswers(const QList<QuestionAnswer>& answers)
{
    if (answers.size() != _answers.size()) {
        beginResetModel();
        _answers = answers;
        endResetModel();
        emit countChanged();
        return;
    }
    // With equal sizes rows are matched by position, so a tap that flips one answer signals that
    // one row only.
    for (qsizetype i = 0; i < answers.size(); ++i) {
        if (answers[i] == _answers[i])
            continue;
        _answers[i] = answers[i];
        emit dataChanged(index(int(i)), index(int(i)));
    }
}

QVariant BuilderAnswersModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= count())
        return {};
    const QuestionAnswer& a = _answers[index.row()];
    if (role == DescriptionRole)
        return a.description;
    if (role == SelectedRole)
        return a.selected;
    return {};
}

} // namespace zafi
