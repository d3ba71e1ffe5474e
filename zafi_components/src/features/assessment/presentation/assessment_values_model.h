#pragma once
// What every input view shares: the assessment's values, and the chosen value reported with
// valueChosen.
#include <QObject>
#include <QQmlEngine>
#include <QVariant>

namespace zafi {

class AssessmentValuesModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged)
public:
    explicit AssessmentValuesModel(QObject* parent = nullptr) : QObject(parent) { }
    QVariantList values() const { return _values; }
    void setValues(const QVariantList& values);
    int count() const { return int(_values.size()); }

signals:
    void valuesChanged();
    void valueChosen(const QString& value);

protected:
    // After new values were set.
    virtual void valuesSet() { }
    // The `value` text of the value at index (from 0); empty outside the list.
    QString valueAt(int index) const;
    QVariant fieldAt(int index, const char* field) const;

private:
    QVariantList _values;
};

} // namespace zafi
