#include "zafi_components/src/services/platform_providers.h"

#include "zafi_api/src/resources/configuration_resource.h"
#include "zafi_api/src/resources/events_resource.h"
#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_components/src/services/request_envelope.h"

namespace zafi {

namespace {

// A client of its own: the keys the theme is fetched for are not stored yet.
QCoro::Task<json::value> fetchTheme(QString apiBaseUrl, QString apiKey)
{
    const auto api = std::make_shared<const ZafiApi>(apiBaseUrl, apiKey);
    QCoro::Task<std::optional<json::object>> request = api->configurationResource().getTheme();
    std::optional<json::object> theme = co_await std::move(request);
    json::value found = theme ? json::value(std::move(*theme)) : json::value(json::object());
    co_return found;
}

// Started and dropped: the task runs on by itself and frees itself when the answer (or the
// failure, which is only logged) arrives.
QCoro::Task<void> submitEventQuietly(std::shared_ptr<const ZafiApi> api, UserEvent event)
{
    try {
        QCoro::Task<void> request = api->eventsResource().submitEvent(event);
        co_await std::move(request);
    } catch (...) {
        const QString lost = failureText(std::current_exception());
        qCDebug(lcComponents, "the event \"%s\" was not recorded: %s", qPrintable(event.name), qPrintable(lost));
    }
}

} // namespace

const state::Provider<ThemeFetcher> themeFetcherProvider =
    state::Provider<ThemeFetcher>::keepAlive("themeFetcherProvider", [](state::Ref&) -> ThemeFetcher { return &fetchTheme; });

const state::Provider<UserEventPoster> userEventPosterProvider =
    state::Provider<UserEventPoster>::keepAlive("userEventPosterProvider", [](state::Ref& ref) -> UserEventPoster {
        std::shared_ptr<const ZafiApi> api = ref.watch(apiClientProvider);
        return [api](const QString& userId, const QString& eventName) {
            (void)submitEventQuietly(api, UserEvent{.userId = userId, .name = eventName});
        };
    });

} // namespace zafi
