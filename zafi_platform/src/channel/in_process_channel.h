#pragma once
/// \file
/// A host channel for a host that links the module: two ends of one pipe in the same process.
/// A call on one end reaches the other end's handler on a later turn of the event loop, as a
/// platform channel would deliver it.
#include "zafi_platform/src/channel/host_channel.h"

namespace zafi {

/// Both ends of a host channel in one process, for a host that links the module.
class InProcessChannel {
public:
    /// One end of the pipe.
    class End : public HostChannel {
    public:
        void setMethodCallHandler(Handler handler) override;
        QCoro::Task<json::value> invokeMethod(QString method, json::value arguments) override;

    private:
        friend class InProcessChannel;
        std::shared_ptr<Handler> _handler = std::make_shared<Handler>();
        std::weak_ptr<Handler> _peer;
    };

    InProcessChannel();
    /// The end the module uses and the end the host uses; both stay valid as long as this lives.
    std::shared_ptr<End> moduleEnd() const { return _module; }
    std::shared_ptr<End> hostEnd() const { return _host; }

private:
    std::shared_ptr<End> _module = std::make_shared<End>();
    std::shared_ptr<End> _host = std::make_shared<End>();
};

} // namespace zafi
