#pragma once
/// \file
/// The module's entry. A host creates one ZafiModule with its platform seams, shows view(), and
/// talks to it over the host channel; destroying it closes the module.
///
/// This header is part of the installed SDK: it includes only other installed headers.
#include <QObject>
#include <QQuickView>
#include <QString>
#include <memory>
#include <vector>

#include "zafi_components/src/persistence/usage_data.h"
#include "zafi_platform/src/channel/host_channel.h"
#include "zafi_platform/src/system/system_ui.h"

namespace zafi {
class Navigator;
namespace state {
class Container;
class Override;
} // namespace state

/// The module's entry: create one with the platform seams, show view(), destroy it to close.
class ZafiModule : public QObject {
    Q_OBJECT
public:
    /// What the host provides.
    struct Platform {
        /// The host's end is the other side of this channel (see InProcessChannel).
        std::shared_ptr<HostChannel> channel;
        /// Orientation, status bar and closing the view; a desktop stand-in when empty.
        std::shared_ptr<SystemUi> systemUi;
    };
    /// Needs a QGuiApplication. Registers the host handler and loads the root view; nothing is
    /// sent to the host.
    explicit ZafiModule(Platform platform, QObject* parent = nullptr);
    /// The same, with replacements for providers of the module's state (tests: a fake clock, a
    /// test backend). Callers include the state container's headers, which are not installed.
    ZafiModule(Platform platform, std::vector<state::Override> overrides, QObject* parent = nullptr);
    ~ZafiModule() override;

    /// The module's full-screen portrait view; the host shows it.
    QQuickView* view() const;
    /// The SDK's version, "MAJOR.MINOR.PATCH".
    static QString version();

    /// For the module's own tests and tools; their types are not part of the installed SDK.
    state::Container& container() const;
    Navigator* navigator() const;

signals:
    /// The user left the module: `usage` is the report the host has been handed with
    /// "receiveResult" (or whose hand-over failed). Emitted from the event loop, just before
    /// SystemUi::closeView(); a slot may destroy the module.
    void closeRequested(const zafi::UsageData& usage);

private:
    void closeFromEventLoop();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace zafi
