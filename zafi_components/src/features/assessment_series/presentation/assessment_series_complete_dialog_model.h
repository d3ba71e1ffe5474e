#pragma once
// AssessmentSeriesCompleteDialog: "See All Assessments" closes the dialog and the series page.
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>

namespace zafi {

class AssessmentSeriesCompleteDialogModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit AssessmentSeriesCompleteDialogModel(QObject* parent = nullptr) : ViewModel(parent) { }
    Q_INVOKABLE void seeAllAssessments();

protected:
    void attached() override { }
};

} // namespace zafi
