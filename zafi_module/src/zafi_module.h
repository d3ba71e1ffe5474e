#pragma once
/// \file
/// The module's entry. A host creates one ZafiModule with its platform seams, shows view(), and
/// talks to it over the host channel; destroying it closes the module.
///
/// This header is part of the installed SDK: it includes only other installed headers.
#include <QObject>
#include <QQuickView>
#include <QSharedDataPointer>
#include <QString>
#include <memory>

#include <zafi/host_channel.h>
#include <zafi/system_ui.h>
#include <zafi/usage_data.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The module's entry: create one with the platform seams, show view(), destroy it to close.
///
/// \code
/// zafi::InProcessChannel channel;
/// std::unique_ptr<zafi::ZafiModule> module;
/// auto ui = std::make_shared<zafi::DesktopSystemUi>([&] { module.reset(); });
/// module = std::make_unique<zafi::ZafiModule>(zafi::ZafiModule::Platform{channel.moduleEnd(), ui});
/// module->view()->show();
/// \endcode
class ZAFI_EXPORT ZafiModule : public QObject {
    Q_OBJECT
public:
    /// What the host provides: `Platform{channel, systemUi}`.
    ///
    /// A value type whose seams live behind a private pointer, so a later version adds seams
    /// without changing its size or layout.
    class ZAFI_EXPORT Platform {
    public:
        /// The module's end of the host's `channel`, and the host's `systemUi`.
        Platform(std::shared_ptr<HostChannel> channel = {}, std::shared_ptr<SystemUi> systemUi = {});
        /// A copy sharing its data until one side changes.
        Platform(const Platform& other);
        /// Takes over `other`'s data.
        Platform(Platform&& other) noexcept;
        /// Shares `other`'s data.
        Platform& operator=(const Platform& other);
        /// Takes over `other`'s data.
        Platform& operator=(Platform&& other) noexcept;
        /// Drops this copy's share of the data.
        ~Platform();

        /// The host's end is the other side of this channel (see InProcessChannel).
        std::shared_ptr<HostChannel> channel() const;
        /// Sets channel().
        void setChannel(std::shared_ptr<HostChannel> channel);
        /// Orientation, status bar and closing the view; a desktop stand-in when empty.
        std::shared_ptr<SystemUi> systemUi() const;
        /// Sets systemUi().
        void setSystemUi(std::shared_ptr<SystemUi> systemUi);

    private:
        class Data;
        QSharedDataPointer<Data> d;
    };
    /// Needs a QGuiApplication. Registers the host handler and loads the root view; nothing is
    /// sent to the host.
    explicit ZafiModule(Platform platform, QObject* parent = nullptr);
    /// Closes the module: nothing is sent to the host. Safe from closeRequested() and from the
    /// close callback (SystemUi::closeView()).
    ~ZafiModule() override;

    /// The module's full-screen portrait view; the host shows it.
    QQuickView* view() const;
    /// The SDK's version, "MAJOR.MINOR.PATCH", of the library loaded at run time
    /// (ZAFI_VERSION_STRING of <zafi/version.h> is the one compiled against).
    static QString version();

signals:
    /// The user left the module: `usage` is the report the host has been handed with
    /// "receiveResult" (or whose hand-over failed). Emitted from the event loop, just before
    /// SystemUi::closeView(); a slot may destroy the module.
    void closeRequested(const zafi::UsageData& usage);

private:
    friend class ZafiModuleTesting;
    struct Private;
    ZafiModule(Platform platform, std::unique_ptr<Private> d, QObject* parent);

    std::unique_ptr<Private> d;
};

} // namespace zafi
