#pragma once
// DropDownValues: one panel per value, at most one open; opening a panel selects its value.
#include "zafi_components/src/features/assessment/presentation/assessment_values_model.h"

#include <QQmlEngine>

namespace zafi {

class DropDownValuesModel : public zafi::AssessmentValuesModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged) // -1: none
public:
    using AssessmentValuesModel::AssessmentValuesModel;
    int selectedIndex() const { return _selected; }
    // The accordion reports each open and close; closing changes nothing.
    Q_INVOKABLE void expansion(int index, bool isExpanded);

signals:
    void selectedIndexChanged();

private:
    int _selected = -1;
};

} // namespace zafi
