#pragma once
// Posts usage events.
#include "zafi_api/src/models/events/user_event.h"

#include <QCoroTask>

namespace zafi {

class ZafiApi;

class EventsResource {
public:
    explicit EventsResource(const ZafiApi& apiClient) : _apiClient(apiClient) { }

    // POST "/api/v1/events" with the event's JSON object; 200 is success, the body is not read.
    [[nodiscard]] QCoro::Task<void> submitEvent(const UserEvent& event) const;

private:
    const ZafiApi& _apiClient;
};

} // namespace zafi
