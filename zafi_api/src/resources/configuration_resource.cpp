#include "zafi_api/src/resources/configuration_resource.h"

#include "zafi_api/src/zafi_api.h"

namespace zafi {

QCoro::Task<std::optional<json::object>> ConfigurationResource::getTheme() const
{
    const QString subject = messageSubject::getTheme();
    const QString path = QStringLiteral("/api/v1/theme");
    QCoro::Task<ApiResponse> pending = _apiClient.get(path);
    const ApiResponse response = co_await std::move(pending);
    std::optional<json::object> theme;
    if (response.statusCode == 404)
        co_return theme;
    response.expectStatus(200, subject);
    // as_object() throws for any other kind of value, which readResult reports as invalid.
    theme = response.readResult(subject, [](const json::value& result) { return result.as_object(); });
    co_return theme;
}

} // namespace zafi
