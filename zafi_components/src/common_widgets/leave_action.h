#pragma once
// What the back and close buttons and the error screen's "GO BACK" do. Whether the navigator
// could pop is taken once, when the view is built: a tap then closes the current page if it
// could, and otherwise leaves the module (exitSDK). With exitOnly set a tap always leaves.
//
//   LeaveAction { id: leave }                 // in the view
//   onTapped: leave.trigger()
#include <QQmlEngine>

#include "zafi_components/src/app/view_model.h"

namespace zafi {

class LeaveAction : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool exitOnly READ exitOnly WRITE setExitOnly NOTIFY exitOnlyChanged)
    Q_PROPERTY(bool couldPop READ couldPop NOTIFY attachedChanged)
public:
    using ViewModel::ViewModel;
    bool exitOnly() const { return _exitOnly; }
    void setExitOnly(bool exitOnly);
    bool couldPop() const { return _couldPop; }

    enum class Outcome { Popped, Exited, Nothing };
    Q_ENUM(Outcome)
    // Pops or leaves as described above; Nothing before the action is attached to a module.
    Q_INVOKABLE zafi::LeaveAction::Outcome trigger();

signals:
    void exitOnlyChanged();
    void attachedChanged();

protected:
    void attached() override;

private:
    bool _exitOnly = false;
    bool _couldPop = false;
};

} // namespace zafi
