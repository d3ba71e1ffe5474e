/*
 * Turns JSON text into a parsed value and hands out its members type-checked, raising ShapeError
 * with the path of the offending member. Text goes through parseStrictJson, the resulting object
 * is wrapped in Fields, and nested objects and array elements get a Fields of their own with a
 * longer path. The typed accessors reach members through one lookup, which records each requested
 * name. finish() compares those names with the object, so it belongs after the last accessor call.
 */
#include "zafi_backend/src/fields.h"

#include <boost/json.hpp>
#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <set>

namespace zafi::backend {
namespace {

// Events of a JSON parse that only notes each object's member names, to find one given twice.
struct DuplicateFinder {
    // The handler itself sets no size limits; nesting is bounded by the parse options instead.
    static constexpr std::size_t max_object_size = std::size_t(-1);
    static constexpr std::size_t max_array_size = std::size_t(-1);
    static constexpr std::size_t max_key_size = std::size_t(-1);
    static constexpr std::size_t max_string_size = std::size_t(-1);

    // One set of names for each object still open, innermost last. In {"a":{"a":1}} the two names
    // land in different sets, so they don't clash.
    std::vector<std::set<std::string, std::less<>>> objects;
    std::string key;
    std::optional<std::string> duplicate;

    bool on_document_begin(boost::system::error_code&) { return true; }
    bool on_document_end(boost::system::error_code&) { return true; }
    bool on_object_begin(boost::system::error_code&)
    {
        objects.emplace_back();
        return true;
    }
    bool on_object_end(std::size_t, boost::system::error_code&)
    {
        objects.pop_back();
        return true;
    }
    bool on_array_begin(boost::system::error_code&) { return true; }
    bool on_array_end(std::size_t, boost::system::error_code&) { return true; }
    bool on_key_part(json::string_view s, std::size_t, boost::system::error_code&)
    {
        key.append(s.data(), s.size());
        return true;
    }
    bool on_key(json::string_view s, std::size_t, boost::system::error_code& ec)
    {
        key.append(s.data(), s.size());
        if (!objects.back().insert(key).second) {
            duplicate = key;
            // A handler that returns false must also set an error code. The code chosen is not
            // reported: the caller looks at duplicate.
            ec = json::error::syntax; // stops the parse
            return false;
        }
        key.clear();
        return true;
    }
    bool on_string_part(json::string_view, std::size_t, boost::system::error_code&) { return true; }
    bool on_string(json::string_view, std::size_t, boost::system::error_code&) { return true; }
    bool on_number_part(json::string_view, boost::system::error_code&) { return true; }
    bool on_int64(std::int64_t, json::string_view, boost::system::error_code&) { return true; }
    bool on_uint64(std::uint64_t, json::string_view, boost::system::error_code&) { return true; }
    bool on_double(double, json::string_view, boost::system::error_code&) { return true; }
    bool on_bool(bool, boost::system::error_code&) { return true; }
    bool on_null(boost::system::error_code&) { return true; }
    bool on_comment_part(json::string_view, boost::system::error_code&) { return true; }
    bool on_comment(json::string_view, boost::system::error_code&) { return true; }
};

} // namespace

json::value parseStrictJson(std::string_view text, unsigned maxDepth)
{
    json::parse_options options;
    options.max_depth = maxDepth;
    boost::system::error_code ec;
    json::value v = json::parse(json::string_view(text.data(), text.size()), ec, {}, options);
    if (ec)
        throw ShapeError("the body is not valid JSON: " + ec.message());
    // This second pass is needed because the parsed value no longer shows that a name was
    // repeated. The same options apply, so text that passed above isn't refused here for its
    // depth.
    json::basic_parser<DuplicateFinder> finder(options);
    // The false says that no more text follows, so the document must end with this buffer.
    finder.write_some(false, text.data(), text.size(), ec);
    if (const auto& duplicate = finder.handler().duplicate)
        throw ShapeError("the body names the member \"" + duplicate->substr(0, 64) + "\" twice in one object");
    return v;
}

// Keeps a pointer into value and no copy, so the value must outlive this object and stay
// unmodified.
Fields::Fields(const json::value& value, std::string where) : _object(value.if_object()), _where(std::move(where))
{
    if (!_object)
        throw ShapeError(_where + ": expected a JSON object");
}

// Notes the name even when the member is absent or null, so finish() accepts an explicit null for
// any member that was asked for. Null and absent look the same to callers.
const json::value* Fields::lookup(std::string_view key) const
{
    if (std::find(_seen.begin(), _seen.end(), key) == _seen.end())
        _seen.emplace_back(key);
    const auto it = _object->find(key);
    if (it == _object->end() || it->value().is_null())
        return nullptr;
    return &it->value();
}

void Fields::fail(std::string_view key, std::string_view problem) const
{
    throw ShapeError(_where + "." + std::string(key) + ": " + std::string(problem));
}

bool Fields::has(std::string_view key) const
{
    return lookup(key) != nullptr;
}

// A number written as 5 is accepted, but 5.0 is stored as a double and refused.
std::optional<std::int64_t> Fields::optionalInteger(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // Unsigned values convert only if they fit: 9223372036854775807 is the largest accepted, and
    // one more falls through to fail().
    if (v->is_uint64() && v->get_uint64() <= std::uint64_t(INT64_MAX))
        return std::int64_t(v->get_uint64());
    fail(key, "expected an integer");
}

std::int64_t Fields::integer(std::string_view key) const
{
    const auto v = optionalInteger(key);
    if (!v)
        fail(key, "missing");
    return *v;
}

// The fallback covers absent and null only; a member of the wrong type still throws.
std::int64_t Fields::integer(std::string_view key, std::int64_t fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<std::string> Fields::optionalText(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        return std::nullopt;
    if (!v->is_string())
        fail(key, "expected a text");
    return std::string(v->get_string());
}

// An empty string counts as present and is returned as it is.
std::string Fields::text(std::string_view key) const
{
    auto v = optionalText(key);
    if (!v)
        fail(key, "missing");
    return std::move(*v);
}

std::string Fields::text(std::string_view key, std::string fallback) const
{
    return optionalText(key).value_or(std::move(fallback));
}

bool Fields::flag(std::string_view key, bool fallback) const
{
    const json::value* v = lookup(key);
    if (!v)
        return fallback;
    if (!v->is_bool())
        fail(key, "expected true or false");
    return v->get_bool();
}

const json::array* Fields::optionalArray(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        return nullptr;
    if (!v->is_array())
        fail(key, "expected an array");
    return &v->get_array();
}

const json::array& Fields::array(std::string_view key) const
{
    const json::array* a = optionalArray(key);
    if (!a)
        fail(key, "missing");
    return *a;
}

std::vector<std::string> Fields::texts(std::string_view key) const
{
    std::vector<std::string> out;
    if (const json::array* a = optionalArray(key)) {
        for (const json::value& v : *a) {
            if (!v.is_string())
                fail(key, "expected an array of texts");
            out.emplace_back(v.get_string());
        }
    }
    return out;
}

std::vector<std::int64_t> Fields::integers(std::string_view key) const
{
    std::vector<std::int64_t> out;
    if (const json::array* a = optionalArray(key)) {
        for (const json::value& v : *a) {
            // A null inside the array is refused too, unlike a null in place of the whole array,
            // which gives an empty result.
            if (!v.is_int64())
                fail(key, "expected an array of integers");
            out.push_back(v.get_int64());
        }
    }
    return out;
}

const json::value* Fields::value(std::string_view key) const
{
    return lookup(key);
}

// The child keeps its own list of names read, so finish() on the parent doesn't check it; call
// finish() on the child as well.
Fields Fields::object(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        fail(key, "missing");
    return Fields(*v, _where + "." + std::string(key));
}

// Throws at the first unread member, in the object's order.
void Fields::finish() const
{
    for (const auto& member : *_object) {
        if (std::find(_seen.begin(), _seen.end(), std::string_view(member.key())) == _seen.end())
            throw ShapeError(_where + ": unknown member \"" + std::string(member.key()) + "\"");
    }
}

// The results point into array, which must outlive them. With where "rules", the second element is
// named "rules[1]"; an element that isn't an object throws under that name.
std::vector<Fields> elements(const json::array& array, const std::string& where)
{
    std::vector<Fields> out;
    out.reserve(array.size());
    for (std::size_t i = 0; i < array.size(); ++i)
        out.emplace_back(array[i], where + "[" + std::to_string(i) + "]");
    return out;
}

} // namespace zafi::backend
