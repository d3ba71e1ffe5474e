/*
 * Posts one event, turned into JSON up front, so the caller's may go.
 */
#include "zafi_api/src/resources/events_resource.h"

#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<void> EventsResource::submitEvent(const UserEvent& event) const
{
    return fetch<Operation::submitEvent>(_apiClient, {.body = event.toJson()});
}

} // namespace zafi
