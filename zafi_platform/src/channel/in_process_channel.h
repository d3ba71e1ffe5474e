#pragma once
/// \file
/// A host channel for a host that links the module: two ends of one pipe in the same process.
/// A call on one end reaches the other end's handler on a later turn of the event loop, as a
/// platform channel would deliver it.
#include <zafi/host_channel.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// Both ends of a host channel in one process, for a host that links the module.
class ZAFI_EXPORT InProcessChannel {
public:
    /// One end of the pipe.
    class ZAFI_EXPORT End : public HostChannel {
    public:
        /// Installs the handler that answers the other end's calls.
        void setMethodCallHandler(Handler handler) override;
        /// Calls the other end's handler on a later turn of the event loop.
        QCoro::Task<json::value> invokeMethod(QString method, json::value arguments) override;

    private:
        friend class InProcessChannel;
        std::shared_ptr<Handler> _handler = std::make_shared<Handler>();
        std::weak_ptr<Handler> _peer;
    };

    /// Two ends joined to each other.
    InProcessChannel();
    /// The end the module uses (ZafiModule::Platform::channel); valid as long as this lives.
    std::shared_ptr<End> moduleEnd() const { return _module; }
    /// The end the host uses: it sends "getResult" and answers "receiveResult" here.
    std::shared_ptr<End> hostEnd() const { return _host; }

private:
    std::shared_ptr<End> _module = std::make_shared<End>();
    std::shared_ptr<End> _host = std::make_shared<End>();
};

} // namespace zafi
