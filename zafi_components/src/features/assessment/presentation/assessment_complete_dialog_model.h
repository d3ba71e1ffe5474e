#pragma once
// AssessmentCompleteDialog: "All Done" when the module was opened on this assessment, else
// the next-assessment button and "See All Assessments".
#include "zafi_components/src/features/assessment/presentation/assessment_model.h"

#include <QQmlEngine>

namespace zafi {

class AssessmentCompleteDialogModel : public zafi::AssessmentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allDoneOnly READ allDoneOnly NOTIFY allDoneOnlyChanged)
public:
    explicit AssessmentCompleteDialogModel(QObject* parent = nullptr) : AssessmentModel(parent) { }
    bool allDoneOnly() const { return _allDoneOnly; }
    // Leaves the module.
    Q_INVOKABLE void allDone();
    // Back to the assessment list, closing the dialog and the pages above the list.
    Q_INVOKABLE void seeAllAssessments();

signals:
    void allDoneOnlyChanged();

protected:
    void attached() override;

private:
    bool _allDoneOnly = false;
};

} // namespace zafi
