/*
 * Offers the completed and total counts to QML together with a translated text built from them;
 * one signal announces all three.
 */
#pragma once
// AssessmentCounter: "completed/total complete".
#include "zafi_components/src/app/view_model.h"
#include "zafi_state/src/core.h"

#include <QQmlEngine>

namespace zafi {

class AssessmentCounterModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int completed READ completed NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
public:
    explicit AssessmentCounterModel(QObject* parent = nullptr) : ViewModel(parent) { }
    int completed() const { return _completed; }
    int total() const { return _total; }
    // Built on each read, so 2 and 5 give "2/5 complete"; the numbered placeholders let a
    // translation reorder the counts.
    QString text() const { return tr("%1/%2 complete").arg(_completed).arg(_total); }

signals:
    void changed();

protected:
    void attached() override;

private:
    int _completed = 0;
    int _total = 0;
    state::Subscription _counter;
};

} // namespace zafi
