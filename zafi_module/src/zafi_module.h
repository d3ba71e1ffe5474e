#pragma once
// The module's entry. A host creates one ZafiModule with its platform seams, shows view(), and
// talks to it over the host channel; destroying it closes the module.
#include <QObject>
#include <QQuickView>
#include <memory>

#include "zafi_platform/src/channel/host_channel.h"
#include "zafi_platform/src/system/system_ui.h"
#include "zafi_state/src/container.h"

namespace zafi {
class Navigator;

class ZafiModule : public QObject {
    Q_OBJECT
public:
    struct Platform {
        std::shared_ptr<HostChannel> channel;
        std::shared_ptr<SystemUi> systemUi;
        // Replacements for providers of the container (tests: a fake clock, a test backend).
        std::vector<state::Override> overrides;
    };
    // Needs a QGuiApplication. Registers the host handler and loads the root view; nothing is
    // sent to the host.
    explicit ZafiModule(Platform platform, QObject* parent = nullptr);
    ~ZafiModule() override;

    // The module's full-screen portrait view; the host shows it.
    QQuickView* view() const;
    state::Container& container() const;
    Navigator* navigator() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zafi
