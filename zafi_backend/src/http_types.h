#pragma once
// A request as the backend's routes read it and the answer they give, free of the HTTP engine
// (the engine lives in http_server.cpp alone, which keeps its templates in one translation unit).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zafi::backend {

struct Request {
    std::string method; // as sent: "GET", "HEAD", "POST", ...
    std::string target; // as sent: path and query
    std::string path; // the target's path, percent-decoded
    std::multimap<std::string, std::string> params; // the query, decoded ("+" is a blank), ordered by name
    std::vector<std::pair<std::string, std::string>> headers; // as received
    std::string body;
    std::vector<std::string> matches; // filled by the router: [0] the path, then each id of the route
    std::string route; // the pattern of the route it matched (for metrics), or ""
    std::string peer; // the client's address, as text
    bool writes = false; // its handler stores something: it runs on the writers' pool

    // The first header of that name (case-insensitive), or "" when there is none.
    [[nodiscard]] std::string header(std::string_view name) const;
    [[nodiscard]] bool hasHeader(std::string_view name) const;
    // The first value of a query parameter, or "".
    [[nodiscard]] std::string param(const std::string& name) const;
    [[nodiscard]] bool hasParam(const std::string& name) const { return params.count(name) > 0; }

    // Splits target into path and params.
    void parseTarget();
};

// Part of an open file that an answer sends: read piece by piece while it is written, never whole.
struct FilePart {
    std::shared_ptr<const int> fd; // the descriptor closes with the last copy
    std::uint64_t offset = 0, length = 0;
};

struct Response {
    int status = 200;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers; // besides Content-Type and Content-Length
    std::optional<FilePart> file; // when set, the body is this part of a file instead of `body`

    void setHeader(std::string name, std::string value) { headers.emplace_back(std::move(name), std::move(value)); }
    [[nodiscard]] std::string header(std::string_view name) const;
};

// Percent-decoding as in URLs; with plusIsBlank (query text) "+" decodes to a blank. A "%" not
// followed by two hex digits stays as it is.
[[nodiscard]] std::string percentDecode(std::string_view text, bool plusIsBlank);

} // namespace zafi::backend
