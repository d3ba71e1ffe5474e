#pragma once
// The HTTP face of the backend: every route of the module's contract under /api/v1 (API key
// required), the demo media under /media (public, with byte ranges) and a small index at "/".
#include "zafi_backend/src/auth.h"
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/http_types.h"
#include "zafi_backend/src/media.h"
#include "zafi_backend/src/metrics.h"
#include "zafi_backend/src/router.h"
#include "zafi_backend/src/store.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zafi::backend {

struct ServiceOptions {
    std::optional<std::string> publicUrl; // base of media URLs; else the request's Host
    std::string mediaDir;
    bool log = false;
    std::size_t maxEventPropertiesBytes = 16 * 1024; // an event's "properties" as JSON text
    std::vector<std::string> metricsKeys; // /metrics answers only with one of these ("Apikey KEY")
    // Behind a gateway that authenticates users: the header carrying the user's id. Every user_id
    // a request names (query or body) must be that one.
    std::optional<std::string> trustedUserHeader;
    WorkoutRetention workouts; // how many generated workouts the store keeps
};

class Service {
public:
    Service(std::shared_ptr<const Content> content, Store& store, ApiKeys keys, ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    // The answer to one request: authentication, routes, error bodies and media. Thread-safe.
    [[nodiscard]] Response answer(Request& request) const;
    // The refusal of a request known from its header alone (key, route, query), or nullopt.
    // Thread-safe, never blocks.
    [[nodiscard]] std::optional<Response> screen(Request& request) const;
    // The JSON failure body every refusal carries.
    [[nodiscard]] static Response failure(int status, const std::string& message);
    // The address the server listens on; the base of media URLs when the Host header is unusable.
    void setListenUrl(std::string url) { _listenUrl = std::move(url); }
    // Counts of what was answered, and the gauges /metrics adds.
    [[nodiscard]] Metrics& metrics() { return _metrics; }

private:
    struct Routes;
    std::shared_ptr<const Content> _content;
    Store& _store;
    ApiKeys _keys;
    ServiceOptions _options;
    ApiKeys _metricsKeys;
    mutable Metrics _metrics;
    MediaFolder _media;
    Router _router;
    std::unique_ptr<Routes> _routes;
    std::string _listenUrl;
};

} // namespace zafi::backend
