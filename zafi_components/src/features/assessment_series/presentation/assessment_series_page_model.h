#pragma once
// AssessmentSeriesPage: the questions of one series, one at a time.
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessment/presentation/assessment_input_kind.h"
#include "zafi_components/src/features/assessment/presentation/assessment_value_list_model.h"
#include "zafi_components/src/features/assessment_series/application/assessment_series.h"

#include <QQmlEngine>
#include <QVariant>

namespace zafi {

class AssessmentSeriesPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int serieId READ serieId WRITE setSerieId NOTIFY serieIdChanged)
    // The series is in the loaded list and has questions.
    Q_PROPERTY(bool found READ found NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed) // "QUESTION 2/3"
    Q_PROPERTY(QString label READ label NOTIFY changed)
    Q_PROPERTY(zafi::AssessmentInputKind::Value inputType READ inputType NOTIFY changed)
    Q_PROPERTY(zafi::AssessmentValueListModel* values READ values CONSTANT) // the current question's
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY changed)
    Q_PROPERTY(QString selectedValue READ selectedValue NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed) // "Continue" or "Complete"
    Q_PROPERTY(bool showButton READ showButton NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY changed) // the current assessment's id
public:
    explicit AssessmentSeriesPageModel(QObject* parent = nullptr) : ViewModel(parent), _values(this) { }
    int serieId() const { return _serieId; }
    void setSerieId(int id);
    const AssessmentSeriesState& seriesState() const { return _state; }

    bool found() const { return _state.hasQuestions(); }
    QString titleText() const;
    QString label() const { return _state.currentAssessment.label; }
    AssessmentInputKind::Value inputType() const { return AssessmentInputKind::of(_state.currentAssessment.assessmentType); }
    AssessmentValueListModel* values() { return &_values; }
    QString videoUrl() const { return _state.currentAssessment.assessmentVideo; }
    QString selectedValue() const { return _state.currentAnswerQuestion; }
    QString buttonText() const;
    bool showButton() const { return !_state.currentAnswerQuestion.isEmpty() && !inProgress(); }
    bool inProgress() const { return _state.status == FormSubmissionStatus::inProgress; }
    QString inputKey() const { return QString::number(_state.currentAssessment.id); }

    Q_INVOKABLE void addAnswer(const QString& value);
    // "Continue" goes to the next question; "Complete" (every question answered) submits.
    Q_INVOKABLE void press();
    // The back button: the previous question, or on the first one, closes the page.
    Q_INVOKABLE void back();
    // The close button: asks before leaving ("Leave Anyway" closes the page).
    Q_INVOKABLE void close();
    // The leave dialog's answer: "confirm" (stay), "cancel" (leave) or false (its close button).
    Q_INVOKABLE void leaveDialogClosed(const QVariant& result);

    static inline const QString kLeaveDialog = QStringLiteral("assessment-series-leave");

signals:
    void serieIdChanged();
    void changed();

protected:
    void attached() override;

private:
    void watch();
    AssessmentSeries* notifier();
    int _serieId = 0;
    AssessmentSeriesState _state;
    AssessmentValueListModel _values;
    state::Subscription _series;
    state::Subscription _status;
};

} // namespace zafi
