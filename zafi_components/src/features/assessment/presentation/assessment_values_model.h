#pragma once
// What every input view shares: the assessment's values (a list model owned by the page's
// model), and the chosen value reported with valueChosen.
#include "zafi_components/src/features/assessment/presentation/assessment_value_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace zafi {

class AssessmentValuesModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(zafi::AssessmentValueListModel* values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged)
public:
    explicit AssessmentValuesModel(QObject* parent = nullptr) : QObject(parent) { }
    AssessmentValueListModel* values() const { return _values; }
    // Not owned; its resets count as new values.
    void setValues(AssessmentValueListModel* values);
    int count() const { return _values ? _values->count() : 0; }

signals:
    void valuesChanged();
    void valueChosen(const QString& value);

protected:
    // After new values were set.
    virtual void valuesSet() { }
    // The value at index (from 0); nullptr outside the list.
    const AvailableAssessmentValue* valueAt(int index) const { return _values ? _values->at(index) : nullptr; }

private:
    void changed();
    QPointer<AssessmentValueListModel> _values;
    QMetaObject::Connection _reset;
};

} // namespace zafi
