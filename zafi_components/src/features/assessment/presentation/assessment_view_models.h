#pragma once
// The models behind the assessment page, its content, its dialogs and the next-assessment
// button. An assessment travels between views as a QVariant holding the Assessment record.
#include "zafi_components/src/app/page_timer.h"
#include "zafi_components/src/app/view_model.h"
#include "zafi_components/src/features/assessment/application/assessment_input.h"

#include <QQmlEngine>
#include <QVariant>

namespace zafi {

// The input view of each assessment type: "dropdown", "videoSlider", "multipleChoice",
// "discreteSlider".
[[nodiscard]] QString inputTypeName(AssessmentType type);
// The values as QML reads them: [{id, value, description, image}] in list order.
[[nodiscard]] QVariantList valuesForView(const QList<AvailableAssessmentValue>& values);
// The label in capitals for an assessment with a video, otherwise "Question ".
[[nodiscard]] QString assessmentHeaderText(const Assessment& assessment);
// An answer map for QML ({"12": "3"} or {"12": {"left_value": ..., "right_value": ...}}).
[[nodiscard]] QVariantMap answerMapForView(const json::object& values);

// What views show of one assessment. Used as it is by the info sheet.
class AssessmentModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant assessment READ assessmentVariant WRITE setAssessment NOTIFY assessmentChanged)
    Q_PROPERTY(int assessmentId READ assessmentId NOTIFY assessmentChanged)
    Q_PROPERTY(QString label READ label NOTIFY assessmentChanged)
    Q_PROPERTY(QString headerText READ headerText NOTIFY assessmentChanged)
    Q_PROPERTY(bool hasVideo READ hasVideo NOTIFY assessmentChanged)
    Q_PROPERTY(QString videoUrl READ videoUrl NOTIFY assessmentChanged)
    Q_PROPERTY(QStringList cues READ cues NOTIFY assessmentChanged)
    Q_PROPERTY(QString inputType READ inputType NOTIFY assessmentChanged)
    Q_PROPERTY(QVariantList values READ values NOTIFY assessmentChanged)
    Q_PROPERTY(QString directions READ directions NOTIFY assessmentChanged)
public:
    explicit AssessmentModel(QObject* parent = nullptr) : ViewModel(parent) { }

    const Assessment& assessment() const { return _assessment; }
    QVariant assessmentVariant() const { return QVariant::fromValue(_assessment); }
    void setAssessment(const QVariant& assessment);
    void setAssessment(const Assessment& assessment);
    int assessmentId() const { return int(_assessment.id); }
    QString label() const { return _assessment.label; }
    QString headerText() const { return assessmentHeaderText(_assessment); }
    bool hasVideo() const { return !_assessment.assessmentVideo.isEmpty(); }
    QString videoUrl() const { return _assessment.assessmentVideo; }
    QStringList cues() const { return _assessment.cues; }
    QString inputType() const { return inputTypeName(_assessment.assessmentType); }
    QVariantList values() const { return valuesForView(_assessment.availableAssessmentValues); }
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
};

// AssessmentPage: the assessment of `assessmentId`, loading, failed or loaded.
class AssessmentPageModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(QString status READ status NOTIFY changed) // "loading", "error" or "data"
    Q_PROPERTY(QVariant assessment READ assessment NOTIFY changed)
public:
    explicit AssessmentPageModel(QObject* parent = nullptr) : ViewModel(parent) { }
    int assessmentId() const { return _assessmentId; }
    void setAssessmentId(int id);
    QString status() const { return _status; }
    QVariant assessment() const { return _assessment; }

signals:
    void assessmentIdChanged();
    void changed();

protected:
    void attached() override { watch(); }

private:
    void watch();
    int _assessmentId = 0;
    QString _status = QStringLiteral("loading");
    QVariant _assessment;
    state::Subscription _subscription;
};

// AssessmentContent: the answering of one assessment. The confirm button confirms through the
// input state, or, when the view has a custom action, hands the answer map to it instead.
class AssessmentContentModel : public AssessmentModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool hasCustomAction MEMBER _hasCustomAction NOTIFY hasCustomActionChanged)
    Q_PROPERTY(QString questionText READ questionText NOTIFY changed) // rich text
    Q_PROPERTY(QString sideWord READ sideWord NOTIFY changed)
    Q_PROPERTY(QString confirmText READ confirmText NOTIFY changed)
    Q_PROPERTY(QString inputKey READ inputKey NOTIFY changed)
    Q_PROPERTY(bool canConfirm READ canConfirm NOTIFY changed)
    Q_PROPERTY(bool inProgress READ inProgress NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
public:
    explicit AssessmentContentModel(QObject* parent = nullptr);

    QString questionText() const;
    QString sideWord() const { return _state.sideWord(); }
    QString confirmText() const { return _state.confirmText(); }
    QString inputKey() const { return _state.inputKey(); }
    bool canConfirm() const { return _state.isValid(); }
    bool inProgress() const { return _state.status == FormSubmissionStatus::inProgress; }
    QString status() const { return statusName(_state.status); }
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

// AssessmentCompleteDialog: "All Done" when the module was opened on this assessment, else
// the next-assessment button and "See All Assessments".
class AssessmentCompleteDialogModel : public AssessmentModel {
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

// NextAssessmentButton: "Continue" to the next single assessment of the category, shown only
// while the rule finds one.
class NextAssessmentButtonModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int assessmentId READ assessmentId WRITE setAssessmentId NOTIFY assessmentIdChanged)
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(int nextId READ nextId NOTIFY availableChanged) // 0 when none
public:
    explicit NextAssessmentButtonModel(QObject* parent = nullptr) : ViewModel(parent) { }
    int assessmentId() const { return _assessmentId; }
    void setAssessmentId(int id);
    bool available() const { return _next.has_value(); }
    int nextId() const { return int(_next.value_or(0)); }
    // Counts a started assessment, closes the dialog and replaces the assessment page by the
    // next one (going back from it returns to the list).
    Q_INVOKABLE void press();

signals:
    void assessmentIdChanged();
    void availableChanged();

protected:
    void attached() override { watch(); }

private:
    void watch();
    int _assessmentId = 0;
    std::optional<qint64> _next;
    state::Subscription _subscription;
};

// ---- the input views

// What every input view shares: the assessment's values, and the chosen value reported with
// valueChosen.
class AssessmentValuesModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged)
public:
    explicit AssessmentValuesModel(QObject* parent = nullptr) : QObject(parent) { }
    QVariantList values() const { return _values; }
    void setValues(const QVariantList& values);
    int count() const { return int(_values.size()); }

signals:
    void valuesChanged();
    void valueChosen(const QString& value);

protected:
    // After new values were set.
    virtual void valuesSet() { }
    // The `value` text of the value at index (from 0); empty outside the list.
    QString valueAt(int index) const;
    QVariant fieldAt(int index, const char* field) const;

private:
    QVariantList _values;
};

// DropDownValues: one panel per value, at most one open; opening a panel selects its value.
class DropDownValuesModel : public AssessmentValuesModel {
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

// MultipleChoiceValues: one button per value; a tap selects it (again and again).
class MultipleChoiceValuesModel : public AssessmentValuesModel {
    Q_OBJECT
    QML_ELEMENT
    // Starts as the value given by the view (a series question answered before), if any.
    Q_PROPERTY(QString selectedValue READ selectedValue WRITE setSelectedValue NOTIFY selectedValueChanged)
public:
    using AssessmentValuesModel::AssessmentValuesModel;
    QString selectedValue() const { return _selected; }
    void setSelectedValue(const QString& value);
    Q_INVOKABLE void choose(int index);

signals:
    void selectedValueChanged();

private:
    QString _selected;
};

// DiscreteSliderValues: a slider from 1 to the number of values, starting at 1, over the image
// and description of the value at its position. No value is chosen until the first drag ends.
class DiscreteSliderValuesModel : public AssessmentValuesModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double position READ position NOTIFY positionChanged)
    Q_PROPERTY(QString image READ image NOTIFY positionChanged)
    Q_PROPERTY(QString description READ description NOTIFY positionChanged)
public:
    using AssessmentValuesModel::AssessmentValuesModel;
    double position() const { return _position; }
    QString image() const;
    QString description() const;
    Q_INVOKABLE void dragCompleted(double value);

signals:
    void positionChanged(); // also when the values change: image and description follow

protected:
    void valuesSet() override { emit positionChanged(); }

private:
    int shownIndex() const;
    double _position = 1;
};

} // namespace zafi
