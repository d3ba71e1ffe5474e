#pragma once
// The sections of the assessment list, one per category in list order, with the roles "name"
// (empty for the category without a name) and "rows" (an AssessmentRowsModel).
#include "zafi_components/src/features/assessments/presentation/assessment_rows_model.h"

#include <QAbstractListModel>
#include <QQmlEngine>

#include <memory>
#include <vector>

namespace zafi {

class AssessmentSectionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Roles { NameRole = Qt::UserRole + 1, RowsRole };

    struct Section {
        QString name;
        QList<AssessmentRowsModel::Row> rows;
        friend bool operator==(const Section&, const Section&) = default;
    };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_names.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the sections; the same sections again change nothing (a refetch that brings the
    // same list keeps the views and their scroll position).
    void setSections(const QList<Section>& sections);
    [[nodiscard]] QList<Section> sections() const;

private:
    QStringList _names;
    std::vector<std::unique_ptr<AssessmentRowsModel>> _rows;
};

} // namespace zafi
