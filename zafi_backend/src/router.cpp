/*
 * Keeps a list of routes and finds the handler for a request. A pattern is cut at its slashes
 * once, when it is added; a request's path is cut the same way and compared part by part with the
 * routes, in the order they were added, until one fits. The request is changed only on a fit.
 */
#include "zafi_backend/src/router.h"

#include <algorithm>

namespace zafi::backend {
namespace {

constexpr std::string_view kId = "{id}";

std::vector<std::string> split(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find('/', start);
        parts.emplace_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos)
            return parts;
        start = slash + 1;
    }
}

} // namespace

bool isCanonicalId(std::string_view text)
{
    // Eighteen digits stay below the signed 64-bit limit of about 9.2e18, so an accepted id
    // converts without overflow.
    if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return text == "0" || text.front() != '0';
}

void Router::add(std::string method, const std::string& pattern, Handler handler, Effect effect)
{
    _routes.push_back({std::move(method), pattern, split(pattern), std::move(handler), effect});
}

const Router::Handler* Router::match(Request& request) const
{
    const std::string method = request.method == "HEAD" ? "GET" : request.method;
    const std::vector<std::string> parts = split(request.path);
    for (const Route& route : _routes) {
        if (route.method != method || route.parts.size() != parts.size())
            continue;
        // Entry 0 is the whole path and the ids follow from index 1: "/a/7/b" against "/a/{id}/b"
        // gives "/a/7/b" and "7".
        std::vector<std::string> matches{request.path};
        bool fits = true;
        for (std::size_t i = 0; i < parts.size() && fits; ++i) {
            if (route.parts[i] == kId) {
                fits = isCanonicalId(parts[i]);
                matches.push_back(parts[i]);
            } else {
                fits = route.parts[i] == parts[i];
            }
        }
        if (fits) {
            request.matches = std::move(matches);
            request.route = route.pattern;
            request.writes = route.effect == Effect::Writes && request.method != "HEAD";
            return &route.handler;
        }
    }
    return nullptr;
}

} // namespace zafi::backend
