/*
 * Reads members out of a parsed JSON object and throws ShapeError, with the path of the member,
 * when the shape is wrong. The typed accessors go through one lookup, which notes the requested
 * key and treats a JSON null like an absent member. Call finish() after the last read, since it
 * compares the object's members with the keys noted so far. The Fields object keeps a pointer into
 * the caller's JSON, so that JSON must outlive it and stay unchanged.
 */
#include "zafi_backend/src/fields.h"

#include <boost/json.hpp>

#include <algorithm>

namespace zafi::backend {

Fields::Fields(const json::value& value, std::string where) : _object(value.if_object()), _where(std::move(where))
{
    if (!_object)
        throw ShapeError(_where + ": expected a JSON object");
}

const json::value* Fields::lookup(std::string_view key) const
{
    // The key is noted before the search, so a member holding null still counts as read in
    // finish(). This changes _seen even through const accessors, so one Fields object must not be
    // used by several threads at once.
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

std::optional<std::int64_t> Fields::optionalInteger(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        return std::nullopt;
    if (v->is_int64())
        return v->get_int64();
    // Boost.JSON can hold a positive number as unsigned; it is accepted up to INT64_MAX, so the
    // cast cannot overflow. A number stored as a double, such as 5.0, fails.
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

std::int64_t Fields::integer(std::string_view key, std::int64_t fallback) const
{
    // The fallback covers only an absent or null member; a wrong type still throws.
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
            // A null element fails here, whereas a null in place of the whole array gives an empty
            // list.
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

Fields Fields::object(std::string_view key) const
{
    const json::value* v = lookup(key);
    if (!v)
        fail(key, "missing");
    // The nested object keeps its own list of read keys, so it needs its own finish() call; the
    // parent's finish() checks only the parent's members.
    return Fields(*v, _where + "." + std::string(key));
}

void Fields::finish() const
{
    for (const auto& member : *_object) {
        if (std::find(_seen.begin(), _seen.end(), std::string_view(member.key())) == _seen.end())
            throw ShapeError(_where + ": unknown member \"" + std::string(member.key()) + "\"");
    }
}

std::vector<Fields> elements(const json::array& array, const std::string& where)
{
    std::vector<Fields> out;
    out.reserve(array.size());
    // With where "rules", the third element is named "rules[2]", and a missing "score" in it is
    // reported as "rules[2].score: missing".
    for (std::size_t i = 0; i < array.size(); ++i)
        out.emplace_back(array[i], where + "[" + std::to_string(i) + "]");
    return out;
}

} // namespace zafi::backend
