#pragma once
// AssessmentPage: the assessment of `assessmentId`, loading, failed or loaded.
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"

#include <QQmlEngine>
#include <QVariant>

namespace zafi {

class AssessmentPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(QVariant assessment READ assessment NOTIFY changed)
public:
    // The assessment is fetched once per id; another id loads afresh.
    explicit AssessmentPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }
    int assessmentId() const { return _assessmentId; }
    void setAssessmentId(int id);
    QVariant assessment() const { return _assessment; }

signals:
    void assessmentIdChanged();

protected:
    void attached() override { watchAssessment(); }
    void present(const Assessment& assessment) { _assessment = QVariant::fromValue(assessment); }

private:
    void watchAssessment();
    int _assessmentId = 0;
    QVariant _assessment;
};

} // namespace zafi
