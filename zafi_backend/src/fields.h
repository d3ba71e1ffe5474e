#pragma once
// Strict reading of JSON objects (fixtures and request bodies): required members must be present
// with the exact JSON type, and finish() rejects members nobody asked for, so a misspelt key in a
// fixture fails loudly instead of being ignored.
#include <boost/json/value.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zafi::backend {
namespace json = boost::json;

struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Fields {
public:
    // Fails unless value is an object. where names it in messages, e.g. "assessments[2]".
    Fields(const json::value& value, std::string where);

    [[nodiscard]] const std::string& where() const { return _where; }
    [[nodiscard]] bool has(std::string_view key) const; // present and not null

    [[nodiscard]] std::int64_t integer(std::string_view key) const;
    [[nodiscard]] std::int64_t integer(std::string_view key, std::int64_t fallback) const;
    [[nodiscard]] std::optional<std::int64_t> optionalInteger(std::string_view key) const;
    [[nodiscard]] std::string text(std::string_view key) const;
    [[nodiscard]] std::string text(std::string_view key, std::string fallback) const;
    [[nodiscard]] std::optional<std::string> optionalText(std::string_view key) const;
    [[nodiscard]] bool flag(std::string_view key, bool fallback) const;
    [[nodiscard]] std::vector<std::string> texts(std::string_view key) const; // absent: empty
    [[nodiscard]] std::vector<std::int64_t> integers(std::string_view key) const; // absent: empty
    [[nodiscard]] const json::array& array(std::string_view key) const; // required
    [[nodiscard]] const json::array* optionalArray(std::string_view key) const; // absent: null
    [[nodiscard]] const json::value* value(std::string_view key) const; // absent: null
    [[nodiscard]] Fields object(std::string_view key) const; // required

    // Throws when the object holds a member that no accessor above has read.
    void finish() const;
    [[noreturn]] void fail(std::string_view key, std::string_view problem) const;

private:
    const json::value* lookup(std::string_view key) const;
    const json::object* _object;
    std::string _where;
    mutable std::vector<std::string> _seen;
};

// Parses JSON text refusing what a plain parse lets through: an object holding a member name twice
// (whose earlier value a plain parse silently drops), nesting deeper than maxDepth, invalid UTF-8.
// Throws ShapeError saying what is wrong.
[[nodiscard]] json::value parseStrictJson(std::string_view text, unsigned maxDepth);

// The elements of a JSON array as Fields, named where[i].
std::vector<Fields> elements(const json::array& array, const std::string& where);

} // namespace zafi::backend
