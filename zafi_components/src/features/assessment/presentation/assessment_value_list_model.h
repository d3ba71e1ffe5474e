#pragma once
// The values of one assessment as the input views list them, in list order, with the roles
// "id", "value" (the answer text), "description" (the label shown) and "image" (a URL, may be
// empty).
#include "zafi_api/src/models/assessments/available_assessment_value.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>

namespace zafi {

class AssessmentValueListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the values come from the page's model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Roles { IdRole = Qt::UserRole + 1, ValueRole, DescriptionRole, ImageRole };

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count(); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(_values.size()); }
    const QList<AvailableAssessmentValue>& values() const { return _values; }
    // The value at index (from 0); nullptr outside the list.
    const AvailableAssessmentValue* at(int index) const;
    // Replaces the values (one model reset); the same values again change nothing, so the views
    // keep their delegates and what is selected in them.
    void setValues(const QList<AvailableAssessmentValue>& values);

signals:
    void countChanged();

private:
    QList<AvailableAssessmentValue> _values;
};

} // namespace zafi
