#pragma once
// The session loading page: "building your session" while the workout is generated, the
// failure text with "GO BACK" when it failed, and, as soon as the workout is there, the
// overview in place of this page.
#include "zafi_components/src/app/view_model.h"

#include <QQmlEngine>
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_state/src/container.h"

namespace zafi {

class SessionLoadingPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Status status READ status NOTIFY changed)
public:
    enum Status { Loading, Error, Data };
    Q_ENUM(Status)

    using ViewModel::ViewModel;
    Status status() const { return _status; }

    // "GO BACK": back to the page that opened this one. When this page is the module's first
    // (the host started on "workout"), there is nothing to go back to: it leaves the module.
    Q_INVOKABLE void goBack();

signals:
    void changed();

protected:
    void attached() override;

private:
    void show(const state::AsyncValue<Workout>& value);

    Status _status = Loading;
    bool _replaced = false;
    state::Subscription _controller;
};

} // namespace zafi
