#pragma once
// AssessmentPage: the assessment of `assessmentId`, loading, failed or loaded.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_value.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

class AssessmentPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(Status status READ status NOTIFY changed)
    Q_PROPERTY(zafi::AssessmentValue assessment READ assessment NOTIFY changed)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    explicit AssessmentPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    int assessmentId() const { return _assessmentId; }
    void setAssessmentId(int id);
    Status status() const { return _status; }
    AssessmentValue assessment() const { return _assessment; }

signals:
    void assessmentIdChanged();
    void changed();

protected:
    void attached() override { watch(); }

private:
    void watch();
    int _assessmentId = 0;
    Status _status = Loading;
    AssessmentValue _assessment;
    state::Subscription _subscription;
};

} // namespace zafi
