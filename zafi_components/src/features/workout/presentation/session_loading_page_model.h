#pragma once
// The session loading page: "building your session" while the workout is generated, the
// failure text with "GO BACK" when it failed, and, as soon as the workout is there, the
// overview in place of this page.
#include "zafi_components/src/common_widgets/async_page/async_page_model.h"
#include "zafi_components/src/features/workout/domain/workout.h"

#include <QQmlEngine>

namespace zafi {

class SessionLoadingPageModel : public zafi::AsyncPageModel {
    Q_OBJECT
    QML_ELEMENT
public:
    // Every generation shows "building your session".
    explicit SessionLoadingPageModel(QObject* parent = nullptr) : AsyncPageModel(Reload::ShowLoading, parent) { }

    // "GO BACK": back to the page that opened this one. When this page is the module's first
    // (the host started on "workout"), there is nothing to go back to: it leaves the module.
    Q_INVOKABLE void goBack();

protected:
    void attached() override;
    // The overview takes this page's place.
    void present(const Workout& workout);

private:
    bool _replaced = false;
};

} // namespace zafi
