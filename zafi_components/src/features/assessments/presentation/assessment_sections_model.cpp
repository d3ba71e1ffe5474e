#include "zafi_components/src/features/assessments/presentation/assessment_sections_model.h"

namespace zafi {

QVariant AssessmentSectionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    switch (role) {
    case NameRole: return _names.at(index.row());
    case RowsRole: return QVariant::fromValue<QObject*>(_rows.at(std::size_t(index.row())).get());
    default: return {};
    }
}

QHash<int, QByteArray> AssessmentSectionsModel::roleNames() const
{
    return {{NameRole, "name"}, {RowsRole, "rows"}};
}

QList<AssessmentSectionsModel::Section> AssessmentSectionsModel::sections() const
{
    QList<Section> out;
    for (qsizetype i = 0; i < _names.size(); ++i)
        out.append({_names.at(i), _rows.at(std::size_t(i))->rows()});
    return out;
}

void AssessmentSectionsModel::setSections(const QList<Section>& sections)
{
    if (sections == this->sections())
        return;
    beginResetModel();
    // The old rows stay alive until the views have let go of them (they are children of this
    // model, so QML never takes them over).
    for (std::unique_ptr<AssessmentRowsModel>& old : _rows)
        old.release()->deleteLater();
    _rows.clear();
    _names.clear();
    for (const Section& section : sections) {
        _names.append(section.name);
        _rows.push_back(std::make_unique<AssessmentRowsModel>(section.rows, this));
    }
    endResetModel();
}

} // namespace zafi
