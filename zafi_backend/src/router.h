#pragma once
// Routes of the backend: a method and a path pattern whose "{id}" parts take canonical decimal ids
// (1 to 18 digits, no leading zero).
#include "zafi_backend/src/http_types.h"

#include <functional>
#include <string>
#include <vector>

namespace zafi::backend {

class Router {
public:
    using Handler = std::function<void(const Request&, Response&)>;

    // Whether a route's handler stores something (it then runs among the writers).
    enum class Effect { Reads, Writes };

    // GET routes answer HEAD too; they never store what a HEAD asks for.
    void get(const std::string& pattern, Handler handler, Effect effect = Effect::Reads)
    {
        add("GET", pattern, std::move(handler), effect);
    }
    void post(const std::string& pattern, Handler handler, Effect effect = Effect::Writes)
    {
        add("POST", pattern, std::move(handler), effect);
    }
    // The handler of the first route that fits; request.matches gets the path and each id, and
    // request.writes the route's effect, request.route its pattern.
    [[nodiscard]] const Handler* match(Request& request) const;

private:
    struct Route {
        std::string method;
        std::string pattern;
        std::vector<std::string> parts;
        Handler handler;
        Effect effect;
    };
    void add(std::string method, const std::string& pattern, Handler handler, Effect effect);
    std::vector<Route> _routes;
};

// "0" or 1 to 18 digits without a leading zero.
[[nodiscard]] bool isCanonicalId(std::string_view text);

} // namespace zafi::backend
