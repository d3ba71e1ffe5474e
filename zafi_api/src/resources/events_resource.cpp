/*
 * Posts one usage event as a plain JSON object, built before the first suspension so that the
 * caller's event need not outlive the wait.
 */
#include "zafi_api/src/resources/events_resource.h"

#include "zafi_api/src/zafi_api.h"

namespace zafi {

QCoro::Task<void> EventsResource::submitEvent(const UserEvent& event) const
{
    const QString subject = messageSubject::submitEvent();
    const QString path = QStringLiteral("/api/v1/events");
    const json::value body = event.toJson();
    QCoro::Task<ApiResponse> pending = _apiClient.post(path, body);
    const ApiResponse response = co_await std::move(pending);
    response.expectStatus(200, subject);
}

} // namespace zafi
