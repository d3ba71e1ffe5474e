#pragma once
// The input view an assessment is answered with:
//
//   Loader { sourceComponent: root.inputType === AssessmentInputKind.DropDown ? dropDown : ... }
#include "zafi_api/src/models/assessments/assessment.h"

#include <QObject>
#include <QQmlEngine>

namespace zafi {

class AssessmentInputKind : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("an enumeration")
public:
    enum Value { DropDown, VideoSlider, MultipleChoice, DiscreteSlider };
    Q_ENUM(Value)

    // The input view of an assessment type.
    [[nodiscard]] static Value of(AssessmentType type);
};

} // namespace zafi
