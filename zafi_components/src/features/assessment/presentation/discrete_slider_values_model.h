#pragma once
// DiscreteSliderValues: a slider from 1 to the number of values, starting at 1, over the image
// and description of the value at its position. No value is chosen until the first drag ends.
#include "zafi_components/src/features/assessment/presentation/assessment_values_model.h"

#include <QQmlEngine>

namespace zafi {

class DiscreteSliderValuesModel : public zafi::AssessmentValuesModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString image READ image NOTIFY positionChanged)
    Q_PROPERTY(QString description READ description NOTIFY positionChanged)
public:
    using AssessmentValuesModel::AssessmentValuesModel;
    double position() const { return _position; }
    QString image() const;
    QString description() const;
    Q_INVOKABLE void dragCompleted(double value);

signals:
    void positionChanged(); // also when the values change: image and description follow

protected:
    void valuesSet() override { emit positionChanged(); }

private:
    int shownIndex() const;
    double _position = 1;
};

} // namespace zafi
