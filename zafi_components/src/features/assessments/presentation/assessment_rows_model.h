#pragma once
// The rows of one section of the assessment list, with the roles "title", "description",
// "imageUrl" and "isComplete".
#include "zafi_components/src/features/assessments/application/assessment_list_item_info.h"

#include <QAbstractListModel>
#include <QQmlEngine>

namespace zafi {

class AssessmentRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Roles { TitleRole = Qt::UserRole + 1, DescriptionRole, ImageUrlRole, IsCompleteRole };

    // What a row shows (its tap stays with the page model).
    struct Row {
        QString title;
        QString description;
        QString imageUrl;
        bool isComplete = false;
        friend bool operator==(const Row&, const Row&) = default;
    };

    explicit AssessmentRowsModel(QList<Row> rows, QObject* parent = nullptr) : QAbstractListModel(parent), _rows(std::move(rows))
    { }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    const QList<Row>& rows() const { return _rows; }

private:
    QList<Row> _rows;
};

} // namespace zafi
