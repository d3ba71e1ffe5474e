#pragma once
// The host bridge: takes the host's keys ("getResult") and hands back the usage report
// ("receiveResult").
#include <memory>

#include <qcoro/qcorotask.h>

#include "zafi_platform/src/channel/host_channel.h"
#include "zafi_state/src/container.h"

namespace zafi {

class MethodChannelService : public std::enable_shared_from_this<MethodChannelService> {
public:
    explicit MethodChannelService(state::Container& ref) : ref(ref) { }

    // Registers the inbound handler on the host channel; a failure to register is ignored.
    void initChannel();
    // Calls "receiveResult" with this text and waits for the host's answer; every failure is
    // swallowed.
    QCoro::Task<void> sendData(QString data);

    QCoro::Task<json::value> _receiveFromHost(MethodCall call);

    state::Container& ref;

private:
    QCoro::Task<json::value> handleGetResult(json::value argument);
};

// Created on first read; creating it registers the handler. Nothing keeps it: a later read
// makes a new service, whose registration replaces the earlier one.
inline const auto invokeMethodChannelProvider =
    state::Provider<std::shared_ptr<MethodChannelService>>::autoDispose("invokeMethodChannelProvider", [](state::Ref& ref) {
        auto service = std::make_shared<MethodChannelService>(ref.container());
        service->initChannel();
        return service;
    });

} // namespace zafi
