#pragma once
// What views show of one assessment. Used as it is by the info sheet. An assessment travels
// between views as an AssessmentValue.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_for_view.h"
#include "zafi_components/src/features/assessment/presentation/assessment_input_kind.h"
#include "zafi_components/src/features/assessment/presentation/assessment_value.h"
#include "zafi_components/src/features/assessment/presentation/assessment_value_list_model.h"

#include <QQmlEngine>
#include <QStringList>

namespace zafi {

class AssessmentModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(zafi::AssessmentValue assessment READ assessmentValue WRITE setAssessmentValue NOTIFY assessmentChanged)
    Q_PROPERTY(int assessmentId READ assessmentId NOTIFY assessmentChanged)
    Q_PROPERTY(QString label READ label NOTIFY assessmentChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY assessmentChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY assessmentChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY assessmentChanged)
    Q_PROPERTY(QStringList cues READ cues NOTIFY assessmentChanged)
    Q_PROPERTY(zafi::AssessmentInputKind::Value inputType READ inputType NOTIFY assessmentChanged)
    Q_PROPERTY(zafi::AssessmentValueListModel* values READ values CONSTANT)
    Q_PROPERTY(QString directions READ directions NOTIFY assessmentChanged)
public:
    explicit AssessmentModel(QObject* parent = nullptr) : ViewModel(parent), _values(this) { }

    const Assessment& assessment() const { return _assessment; }
    AssessmentValue assessmentValue() const { return {_assessment}; }
    // An empty value leaves the model as it is.
    void setAssessmentValue(const AssessmentValue& value);
    void setAssessment(const Assessment& assessment);
    int assessmentId() const { return int(_assessment.id); }
    QString label() const { return _assessment.label; }
    QString headerText() const { return assessmentHeaderText(_assessment); }
    bool hasVideo() const { return !_assessment.assessmentVideo.isEmpty(); }
    QString videoUrl() const { return _assessment.assessmentVideo; }
    QStringList cues() const { return _assessment.cues; }
    AssessmentInputKind::Value inputType() const { return AssessmentInputKind::of(_assessment.assessmentType); }
    // The same model for every assessment set; it resets when the values change.
    AssessmentValueListModel* values() { return &_values; }
    // The directions under the question: answeringDirections with a video, else the question.
    QString directions() const;

signals:
    void assessmentChanged();

protected:
    void attached() override { }
    // After a new assessment was set (and once attached).
    virtual void assessmentSet() { }

private:
    Assessment _assessment;
    bool _hasAssessment = false;
    AssessmentValueListModel _values;
};

} // namespace zafi
