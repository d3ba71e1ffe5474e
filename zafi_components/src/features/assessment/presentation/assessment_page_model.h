/*
 * Declares the page model that turns an id into an assessment QML can bind to. Setting the id or
 * attaching leads to watchAssessment, which watches the provider for that id; a loaded record
 * arrives in present and is kept as an AssessmentValue.
 */
#pragma once
// AssessmentPage: the assessment of `assessmentId`, loading, failed or loaded.
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_value.h"

#include <QQmlEngine>

namespace zafi {

class AssessmentPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(zafi::AssessmentValue assessment READ assessment NOTIFY changed)
public:
    // The assessment is fetched once per id; another id loads afresh.
    explicit AssessmentPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }
    int assessmentId() const { return _assessmentId; }
    void setAssessmentId(int id);
    AssessmentValue assessment() const { return _assessment; }

signals:
    void assessmentIdChanged();

protected:
    void attached() override { watchAssessment(); }
    void present(const Assessment& assessment) { _assessment = {assessment}; }

private:
    void watchAssessment();
    int _assessmentId = 0;
    // Empty, and so not valid for QML, until present has stored a first record.
    AssessmentValue _assessment;
};

} // namespace zafi
