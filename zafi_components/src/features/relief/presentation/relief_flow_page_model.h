#pragma once
// The flow page's model: it watches the relief flow controller of its relief id and tells the
// page which screen to show for the controller's state.
//
//   ReliefFlowPageModel { id: flow; reliefId: page.reliefId }
//   Loader { sourceComponent: flow.screen === ReliefFlowPageModel.Assessment ? assessment : ... }
#include "zafi_api/src/models/relief/relief_response.h"
#include "zafi_components/src/app/view_model.h"
#include "zafi_state/src/container.h"

#include <QQmlEngine>

namespace zafi {

class ReliefFlowPageModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int reliefId READ reliefId WRITE setReliefId NOTIFY reliefIdChanged)
    Q_PROPERTY(Screen screen READ screen NOTIFY changed)
    // The assessment, prescribed exercise or infographic of the page shown; 0 for the others.
    Q_PROPERTY(int pageId READ pageId NOTIFY changed)
public:
    // Loading: the first request and every later one (the previous page is not shown).
    // Error: a failed request, and a node that comes without a page (the flow cannot go on).
    // Success: the flow has ended (no node).
    enum Screen { Loading, Error, Success, Assessment, Prescription, Infographic };
    Q_ENUM(Screen)

    using ViewModel::ViewModel;

    int reliefId() const { return _reliefId; }
    void setReliefId(int id);
    Screen screen() const { return _screen; }
    int pageId() const { return _pageId; }

    // The screen for a state of the controller.
    [[nodiscard]] static Screen screenFor(const state::AsyncValue<ReliefResponse>& value);

signals:
    void reliefIdChanged();
    void changed();

protected:
    void attached() override { watch(); }

private:
    void watch();
    void show(const state::AsyncValue<ReliefResponse>& value);

    int _reliefId = 0;
    Screen _screen = Loading;
    int _pageId = 0;
    state::Subscription _controller;
};

} // namespace zafi
