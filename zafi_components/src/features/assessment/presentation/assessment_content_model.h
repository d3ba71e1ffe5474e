#pragma once
// AssessmentContent: the answering of one assessment. The confirm button confirms through the
// input state, or, when the view has a custom action, hands the answer map to it instead.
#include "zafi_components/src/app/page_timer.h"
#include "zafi_components/src/features/assessment/application/assessment_input.h"
#include "zafi_components/src/features/assessment/presentation/assessment_model.h"

#include <QQmlEngine>
#include <QVariantMap>

namespace zafi {

class AssessmentContentModel : public zafi::AssessmentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCustomAction MEMBER _hasCustomAction NOTIFY hasCustomActionChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed) // rich text
    Q_PROPERTY(QString sideWord READ sideWord NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)
    Q_PROPERTY(Status status READ status NOTIFY changed)
public:
    // Where the submission of the answer stands.
    enum Status { Initial, InProgress, Success, Failure };
    Q_ENUM(Status)

    explicit AssessmentContentModel(QObject* parent = nullptr);

    QString questionText() const;
    QString sideWord() const { return _state.sideWord(); }
    QString confirmText() const { return _state.confirmText(); }
    QString inputKey() const { return _state.inputKey(); }
    bool canConfirm() const { return _state.isValid(); }
    bool inProgress() const { return _state.status == FormSubmissionStatus::inProgress; }
    Status status() const;
    const AssessmentInputState& inputState() const { return _state; }

    // A value chosen in the input view.
    Q_INVOKABLE void addAnswer(const QString& value);
    // The confirm button.
    Q_INVOKABLE void press();
    // The content's first frame is on screen: an assessment with a video opens its info sheet
    // 700 ms later (once).
    Q_INVOKABLE void firstFrameShown();
    // The info button; also cancels the automatic opening. The sheet opens once: not while it
    // is open already.
    Q_INVOKABLE void openInfo();

    static constexpr int kInfoSheetDelayMs = 700;

signals:
    void hasCustomActionChanged();
    void changed();
    // The confirm button with a custom action: the answer map (mapValues).
    void customAction(const QVariantMap& values);

protected:
    void attached() override { watch(); }
    void assessmentSet() override { watch(); }

private:
    void watch();
    bool _hasCustomAction = false;
    bool _firstFrameSeen = false;
    AssessmentInputState _state;
    PageTimer* _infoTimer;
    state::Subscription _input;
    state::Subscription _status;
    state::Subscription _textTheme;
    state::Subscription _colors;
};

} // namespace zafi
