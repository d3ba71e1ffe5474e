/*
 * Splits a request target into a decoded path and query parameters, and looks up headers without
 * regard to case. parseTarget() must run before path and params are read, while header lookups
 * work on the list as it stands. Requests and responses share one header search, in which the
 * first match wins.
 */
#include "zafi_backend/src/http_types.h"

#include <algorithm>
#include <cctype>

namespace zafi::backend {
namespace {

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               // The characters are unsigned because tolower is undefined for negative values.
               return std::tolower(x) == std::tolower(y);
           });
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The result points into headers and is valid only while that list is unchanged.
template <class Headers>
const std::string* findHeader(const Headers& headers, std::string_view name)
{
    for (const auto& [key, value] : headers)
        if (sameName(key, name))
            return &value;
    return nullptr;
}

} // namespace

std::string Request::header(std::string_view name) const
{
    const std::string* v = findHeader(headers, name);
    return v ? *v : std::string();
}

bool Request::hasHeader(std::string_view name) const
{
    return findHeader(headers, name) != nullptr;
}

std::string Request::param(const std::string& name) const
{
    const auto it = params.find(name);
    return it == params.end() ? std::string() : it->second;
}

void Request::parseTarget()
{
    const std::size_t question = target.find('?');
    // Without a "?" the whole target is the path. A "+" stays a plus here; it means a blank only
    // in the query.
    path = percentDecode(std::string_view(target).substr(0, question), false);
    params.clear();
    if (question == std::string::npos)
        return;
    std::string_view query = std::string_view(target).substr(question + 1);
    while (!query.empty()) {
        const std::size_t amp = std::min(query.find('&'), query.size());
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(std::min(amp + 1, query.size()));
        if (pair.empty())
            continue;
        const std::size_t equals = pair.find('=');
        const std::string_view key = pair.substr(0, equals);
        // Only the first "=" separates: "a=b=c" gives a and "b=c", and "a" alone gives an empty
        // value.
        const std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
        // Decoded after splitting, so an encoded "&" or "=" stays inside its value. Repeated names
        // are all kept.
        params.emplace(percentDecode(key, true), percentDecode(value, true));
    }
}

std::string Response::header(std::string_view name) const
{
    const std::string* v = findHeader(headers, name);
    return v ? *v : std::string();
}

std::string percentDecode(std::string_view text, bool plusIsBlank)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            // "%2F" gives 2 * 16 + 15 = 47, a slash.
            out += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace zafi::backend
