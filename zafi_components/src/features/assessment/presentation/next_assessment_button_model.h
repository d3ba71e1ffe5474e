#pragma once
// NextAssessmentButton: "Continue" to the next single assessment of the category, shown only
// while the rule finds one.
#include "zafi_components/src/app/view_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>
#include <optional>

namespace zafi {

class NextAssessmentButtonModel : public zafi::ViewModel {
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

} // namespace zafi
