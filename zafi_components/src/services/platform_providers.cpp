#include "zafi_components/src/services/platform_providers.h"

namespace zafi {

// Until a backend client is wired in, there is no theme to fetch and nowhere to post events.
const state::Provider<ThemeFetcher> themeFetcherProvider =
    state::Provider<ThemeFetcher>::keepAlive("themeFetcherProvider", [](state::Ref&) -> ThemeFetcher {
        return [](QString, QString) -> QCoro::Task<json::value> {
            throw std::runtime_error("no backend client");
            co_return json::value();
        };
    });

const state::Provider<UserEventPoster> userEventPosterProvider =
    state::Provider<UserEventPoster>::keepAlive("userEventPosterProvider", [](state::Ref&) -> UserEventPoster {
        return [](const QString&, const QString&) {};
    });

} // namespace zafi
