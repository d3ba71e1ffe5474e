#pragma once
// The HTTP face of the backend: every route of the module's contract under /api/v1 (API key
// required), the demo media under /media (public, with byte ranges) and a small index at "/".
#include "zafi_backend/src/auth.h"
#include "zafi_backend/src/content.h"
#include "zafi_backend/src/store.h"

#include <memory>
#include <optional>
#include <string>

namespace httplib {
class Server;
}

namespace zafi::backend {

struct ServiceOptions {
    std::optional<std::string> publicUrl; // base of media URLs; else the request's Host
    std::string mediaDir;
    bool log = false;
};

class Service {
public:
    Service(std::shared_ptr<const Content> content, Store& store, ApiKeys keys, ServiceOptions options);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;
    // Installs routes, authentication, error bodies and the media mount on server, which must not
    // outlive this service.
    void install(httplib::Server& server);
    // The address the server listens on; the base of media URLs when the Host header is unusable.
    void setListenUrl(std::string url) { _listenUrl = std::move(url); }

private:
    struct Routes;
    std::unique_ptr<Routes> _routes;
    std::shared_ptr<const Content> _content;
    Store& _store;
    ApiKeys _keys;
    ServiceOptions _options;
    std::string _listenUrl;
};

} // namespace zafi::backend
