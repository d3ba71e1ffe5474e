/*
 * Turns one constexpr table of field descriptors into a record's reader, writer, equality, hash
 * and debug text. The defining macros forward to read(), write(), equal(), hash() and debugText(),
 * which unpack the table's tuple and visit the fields from left to right, so table order decides
 * the order of keys, which error is met first and the hash. For a field's value, Field chooses at
 * compile time between the overloads for the member type and a converter. Nested records and lists
 * recurse through the same overloads, and errors leave by exception with a path built from
 * JsonPath objects on the stack.
 */
#pragma once
// The record mechanism: a record's .cpp declares one table of field descriptors and defines its
// operations from it with ZAFI_DEFINE_RECORD / ZAFI_DEFINE_JSON_WRITER_RECORD /
// ZAFI_DEFINE_JSON_RECORD (matching the declaration macro of json_record.h):
//
//     namespace {
//     using namespace zafi::json_record;
//     constexpr auto kEquipment = record("Equipment",
//         required("id", &Equipment::id, "id"),
//         required("label", &Equipment::label, "label"));
//     }
//     ZAFI_DEFINE_JSON_RECORD(Equipment, kEquipment)
//
// Field kinds:
//   required(name, member, key)  the key must be present and not null, with the member's JSON type;
//   optional(name, member, key)  absent or null keeps the member's default (its initialiser);
//   nullable(name, member, key)  member is std::optional<T>: absent or null is nullopt, written as null;
//   local(name, member)          not part of JSON (read as its default, never written).
// Each takes an optional last argument, a converter used in place of the member type's own JSON
// form (EnumTexts, JsonStringToInt). `.uncompared()` leaves a field out of equality and hash; the
// debug text always lists every field, in table order, as "name: value".
//
// JSON forms by member type: qint64 = JSON integer (fractions, texts and out-of-range numbers
// fail); QString = JSON text; bool = JSON true/false; QDateTime = ISO-8601 text; QList<T> = array;
// records = object; json::object = any object; json::value = anything.
//
// Include this header only from record .cpp files: it is template-heavy by design.

#include "zafi_api/src/json/json_record.h"

#include <QDateTime>
#include <QDebug>
#include <QHashFunctions>

#include <array>
#include <concepts>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>

namespace zafi::json_record {

// ---- leaf readers and helpers (json_record.cpp) ----------------------------------------------

[[noreturn]] void fail(const JsonPath* at, const QString& expected, const json::value* found);
// Takes the found part as ready text; fail() takes the value itself, or null when the key is
// absent.
[[noreturn]] void failWith(const JsonPath* at, const QString& expected, const QString& found);
[[nodiscard]] const json::object& readObject(const json::value& value, const JsonPath* at);
[[nodiscard]] qint64 readInt64(const json::value& value, const JsonPath* at);
[[nodiscard]] bool readBool(const json::value& value, const JsonPath* at);
[[nodiscard]] QString readText(const json::value& value, const JsonPath* at);
[[nodiscard]] QDateTime readDateTime(const json::value& value, const JsonPath* at);
// Shared by the writer and the debug text, so both show a date-time in the same form.
[[nodiscard]] QString dateTimeText(const QDateTime& dateTime);
[[nodiscard]] QString jsonText(const json::value& value);

// Depends on order, because the running seed is shifted before it is mixed in: swapping two fields
// or list items normally changes the result. Unsigned overflow simply wraps. With a 64-bit size_t,
// seed 0 and hash 1 give 0x9e3779b97f4a7c16.
[[nodiscard]] constexpr std::size_t combineHash(std::size_t seed, std::size_t hash) noexcept
{
    return seed ^ (hash + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

// clang-format off
template <class T>
concept Record = requires(const T& r, std::size_t seed) {
    { r.hashValue(seed) } -> std::same_as<std::size_t>;
    { r.toString() } -> std::same_as<QString>;
};
// clang-format on

template <class T>
struct IsOptional : std::false_type {
    using Value = T;
};
// Value is the T inside, so converters and the overloads below work on T and need not know about
// the optional.
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
    using Value = T;
};

// ---- the member types' own JSON forms --------------------------------------------------------

template <class T>
inline constexpr const char* kExpected = "an object"; // records
// The specialisations give the error wording for members without a converter; a type that has none
// gets the wording for an object.
template <>
inline constexpr const char* kExpected<qint64> = "an integer";
template <>
inline constexpr const char* kExpected<bool> = "a truth value";
template <>
inline constexpr const char* kExpected<QString> = "a text";
template <>
inline constexpr const char* kExpected<QDateTime> = "an ISO-8601 date-time text";
template <>
inline constexpr const char* kExpected<json::value> = "a JSON value";
// The wording does not depend on the element type, because a wrong element is reported by its own
// reader under its own index.
template <class T>
inline constexpr const char* kExpected<QList<T>> = "an array";

// The readInto() overloads are the member types' own JSON forms. Supporting a new member type
// means adding an overload here and in toJsonValue(), appendDebug() and hashOf(), plus a kExpected
// wording.
inline void readInto(const json::value& v, qint64& out, const JsonPath* at)
{
    out = readInt64(v, at);
}
inline void readInto(const json::value& v, bool& out, const JsonPath* at)
{
    out = readBool(v, at);
}
inline void readInto(const json::value& v, QString& out, const JsonPath* at)
{
    out = readText(v, at);
}
inline void readInto(const json::value& v, QDateTime& out, const JsonPath* at)
{
    out = readDateTime(v, at);
}
inline void readInto(const json::value& v, json::object& out, const JsonPath* at)
{
    out = readObject(v, at);
}
// Accepts whatever is there, so it has no use for the path. A null field does not get here, since
// readField() handles null first, but a null inside a list does.
inline void readInto(const json::value& v, json::value& out, const JsonPath*)
{
    out = v;
}
// The concept checks only for hashValue() and toString(), so a nested record declared without the
// reader matches this overload and then fails to compile at fromJson().
template <Record T>
void readInto(const json::value& v, T& out, const JsonPath* at)
{
    out = T::fromJson(v, at);
}
// The overload for a new element type must stand above this template: json_record is not an
// associated namespace of the element types, so argument-dependent lookup would not find one
// declared later. The first bad element ends the reading; a partly filled list does not reach the
// record, because readField() reads into a temporary.
template <class T>
void readInto(const json::value& v, QList<T>& out, const JsonPath* at)
{
    const json::array& array = readArray(v, at);
    out.clear();
    out.reserve(qsizetype(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        // Lives on the stack for the duration of the nested call and adds the index, counted from
        // 0, to the path of the list.
        const JsonPath element(at, i);
        // Value-initialised, so a qint64 or bool item starts as 0 or false rather than
        // indeterminate.
        T item{};
        readInto(array[i], item, &element);
        out.append(std::move(item));
    }
}

inline json::value toJsonValue(const qint64& v)
{
    return json::value(std::int64_t(v));
}
inline json::value toJsonValue(const bool& v)
{
    return json::value(v);
}
inline json::value toJsonValue(const QString& v)
{
    return json::value(toJsonString(v));
}
inline json::value toJsonValue(const QDateTime& v)
{
    return json::value(toJsonString(dateTimeText(v)));
}
inline json::value toJsonValue(const json::object& v)
{
    return json::value(v);
}
inline json::value toJsonValue(const json::value& v)
{
    return v;
}
template <Record T>
json::value toJsonValue(const T& v)
{
    return json::value(v.toJson());
}
template <class T>
json::value toJsonValue(const QList<T>& list)
{
    json::array array;
    array.reserve(std::size_t(list.size()));
    for (const T& item : list)
        array.emplace_back(toJsonValue(item));
    // Moved, so the finished elements are not copied a second time.
    return json::value(std::move(array));
}

// ---- debug text and hash by member type ------------------------------------------------------

inline void appendDebug(QString& out, const qint64& v)
{
    out += QString::number(v);
}
inline void appendDebug(QString& out, const bool& v)
{
    out += v ? QStringLiteral("true") : QStringLiteral("false");
}
// Appended without quotes or escapes, so a comma inside a text looks like a field separator; the
// result is for people to read, not for parsing.
inline void appendDebug(QString& out, const QString& v)
{
    out += v;
}
inline void appendDebug(QString& out, const QDateTime& v)
{
    out += dateTimeText(v);
}
inline void appendDebug(QString& out, const json::value& v)
{
    out += jsonText(v);
}
inline void appendDebug(QString& out, const json::object& v)
{
    out += jsonText(json::value(v));
}
template <Record T>
void appendDebug(QString& out, const T& v)
{
    out += v.toString();
}
// Gives [] for an empty list and [4, 7] for the numbers 4 and 7.
template <class T>
void appendDebug(QString& out, const QList<T>& list)
{
    out += u'[';
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += u", ";
        appendDebug(out, list[i]);
    }
    out += u']';
}
template <class T>
void appendDebug(QString& out, const std::optional<T>& v)
{
    if (v)
        appendDebug(out, *v);
    else
        out += u"null";
}

// A hashOf() result must agree with the == of its type, because equal() compares members with ==
// and equal records must hash alike.
inline std::size_t hashOf(const qint64& v)
{
    return qHash(v);
}
inline std::size_t hashOf(const bool& v)
{
    return qHash(int(v));
}
inline std::size_t hashOf(const QString& v)
{
    return qHash(v);
}
// QDateTime compares instants and its qHash follows that, so one instant given with two different
// UTC offsets is equal and hashes alike.
inline std::size_t hashOf(const QDateTime& v)
{
    return qHash(v);
}
inline std::size_t hashOf(const json::value& v)
{
    return std::hash<json::value>{}(v);
}
inline std::size_t hashOf(const json::object& v)
{
    return std::hash<json::object>{}(v);
}
// Enumerations need a converter for JSON, yet hash() works on the member itself and bypasses the
// converter, hence this overload.
template <class E>
requires std::is_enum_v<E> std::size_t hashOf(const E& v)
{
    return qHash(std::underlying_type_t<E>(v));
}
// Lets the nested record's own table decide which fields count, just as its == does.
template <Record T>
std::size_t hashOf(const T& v)
{
    return v.hashValue(0);
}
template <class T>
std::size_t hashOf(const QList<T>& list)
{
    // Starting from the size makes lists of different length begin differently; an empty list
    // hashes to 0.
    std::size_t seed = std::size_t(list.size());
    for (const T& item : list)
        seed = combineHash(seed, hashOf(item));
    return seed;
}
template <class T>
std::size_t hashOf(const std::optional<T>& v)
{
    // Present values are mixed with 1 to keep them apart from nullopt: with a 64-bit size_t, an
    // inner hash of 0 gives 1 ^ (0x9e3779b97f4a7c15 + 64) = 0x9e3779b97f4a7c54, not 0.
    return v ? combineHash(1, hashOf(*v)) : 0;
}

// ---- converters: a JSON form other than the member type's own --------------------------------

// The member type's own form.
struct Native { };

// An enumeration written as fixed texts (exact, case-sensitive). Its debug text is
// "TypeName.valueName".
template <class E, std::size_t N>
struct EnumTexts {
    // json is the text in the document; name is what follows the dot in the debug text.
    struct Entry {
        E value;
        const char* json;
        const char* name;
    };
    const char* typeName;
    // N must equal the number of listed entries: spare ones would be value-initialised with null
    // text pointers, which read() would then compare against.
    std::array<Entry, N> entries;

    // For the texts A and B this gives: one of "A", "B". It is built when an error is reported,
    // not on a successful read.
    [[nodiscard]] QString expected() const
    {
        QString text = QStringLiteral("one of ");
        for (std::size_t i = 0; i < N; ++i)
            text += (i > 0 ? QStringLiteral(", \"") : QStringLiteral("\"")) + QString::fromUtf8(entries[i].json) + u'"';
        return text;
    }
    void read(const json::value& v, E& out, const JsonPath* at) const
    {
        if (const json::string* s = v.if_string()) {
            for (const Entry& entry : entries) {
                if (*s == entry.json) {
                    out = entry.value;
                    return;
                }
            }
            // Cut to 64 characters to keep the message short. failWith() does not return, so the
            // fail() below is reached only by values that are not texts.
            failWith(at, expected(), QStringLiteral("the text \"%1\"").arg(toQString(*s).left(64)));
        }
        fail(at, expected(), &v);
    }
    // If two entries share a value, read() accepts both texts and this writes the first one
    // listed.
    [[nodiscard]] json::value write(const E& v) const { return json::value(entryOf(v).json); }
    void debug(QString& out, const E& v) const { out += QString::fromUtf8(typeName) + u'.' + QString::fromUtf8(entryOf(v).name); }

private:
    // Returns a reference into entries, so the result must not outlive the converter.
    [[nodiscard]] const Entry& entryOf(E v) const
    {
        for (const Entry& entry : entries)
            if (entry.value == v)
                return entry;
        return entries[0]; // unreachable for declared values
    }
};

// Integer ids that the backend sends as number or text: a number is truncated toward zero, a text
// is parsed as a decimal integer (0 when it does not parse), anything else fails. Written as the
// decimal text.
struct JsonStringToInt {
    [[nodiscard]] static QString expected() { return QStringLiteral("a number or a text"); }
    void read(const json::value& v, qint64& out, const JsonPath* at) const;
    [[nodiscard]] json::value write(const qint64& v) const;
    void debug(QString& out, const qint64& v) const { out += QString::number(v); }
};

// ---- field descriptors -----------------------------------------------------------------------

enum class Presence { Required, Optional, Nullable, Local };

// One table entry, a literal type so that whole tables can be constexpr. Its single member pointer
// serves reading, writing, comparing, hashing and debug text, which keeps them on the same member.
template <class R, class M, class C>
struct Field {
    using Record = R;
    using Member = M;
    // The type the JSON form describes: T for std::optional<T>.
    using Value = typename IsOptional<M>::Value;

    const char* name;
    M R::*member;
    // Null for Local fields, so presence must be checked before the key is used.
    const char* key;
    Presence presence;
    // Needs expected(), read(), write() and debug() unless it is Native. They work on Value, so
    // the same converter serves a plain and a nullable member.
    C converter;
    // Last and defaulted, so the factories below can leave it out of their braces.
    bool compared = true;

    // Returns a changed copy, so it can be chained to a factory call inside a constexpr table.
    // Reading, writing and debug text ignore the flag.
    [[nodiscard]] constexpr Field uncompared() const
    {
        Field copy = *this;
        copy.compared = false;
        return copy;
    }

    [[nodiscard]] QString expected() const
    {
        if constexpr (std::is_same_v<C, Native>)
            return QString::fromUtf8(kExpected<Value>);
        else
            return converter.expected();
    }
    // Takes a Value, not a Member: readField() has already dealt with absent and null.
    void readValue(const json::value& v, Value& out, const JsonPath* at) const
    {
        // The branch not taken is not instantiated, so an enum member needs no readInto() overload
        // and Native needs no read().
        if constexpr (std::is_same_v<C, Native>)
            readInto(v, out, at);
        else
            converter.read(v, out, at);
    }
    [[nodiscard]] json::value writeValue(const Value& v) const
    {
        if constexpr (std::is_same_v<C, Native>)
            return toJsonValue(v);
        else
            return converter.write(v);
    }
    void debugValue(QString& out, const Value& v) const
    {
        if constexpr (std::is_same_v<C, Native>)
            appendDebug(out, v);
        else
            converter.debug(out, v);
    }
};

// A std::optional member belongs in nullable(): declared here, an empty one would be written as
// null, which readField() then rejects.
template <class R, class M, class C = Native>
constexpr Field<R, M, C> required(const char* name, M R::*member, const char* key, C converter = {})
{
    return {name, member, key, Presence::Required, converter};
}
// Lenient in reading only. The writer still writes the key when the member holds its default, for
// example 0 for a number that was missing.
template <class R, class M, class C = Native>
constexpr Field<R, M, C> optional(const char* name, M R::*member, const char* key, C converter = {})
{
    return {name, member, key, Presence::Optional, converter};
}
// The constraint rejects a member that is not std::optional at compile time, so a missing value
// stays distinct from 0 or an empty text.
template <class R, class M, class C = Native>
requires IsOptional<M>::value constexpr Field<R, M, C> nullable(const char* name, M R::*member, const char* key, C converter = {})
{
    return {name, member, key, Presence::Nullable, converter};
}
// Has no key, but is still compared and hashed unless uncompared() is added.
template <class R, class M, class C = Native>
constexpr Field<R, M, C> local(const char* name, M R::*member, C converter = {})
{
    return {name, member, nullptr, Presence::Local, converter};
}

// Holds a tuple rather than an array, because the type of a field varies with its member and
// converter.
template <class... F>
struct Schema {
    const char* name;
    std::tuple<F...> fields;
};

template <class... F>
constexpr Schema<F...> record(const char* name, F... fields)
{
    return {name, std::tuple<F...>(fields...)};
}

// ---- operations derived from a schema --------------------------------------------------------

template <class R, class F>
void readField(const F& f, const json::object& object, R& r, const JsonPath* at)
{
    // Must come first: a Local field has a null key, which must not get to the path or the lookup
    // below.
    if (f.presence == Presence::Local)
        return;
    const JsonPath here(at, f.key);
    const auto it = object.find(f.key);
    // Absent and null are treated alike except in the error, where a null pointer marks the
    // missing key.
    const bool absent = it == object.end();
    if (absent || it->value().is_null()) {
        if (f.presence == Presence::Required)
            fail(&here, f.expected(), absent ? nullptr : &it->value());
        return; // keeps the default of the member's initialiser
    }
    // Read into a temporary, so the member keeps its old value if the reader throws. For a
    // nullable field the assignment below also turns the plain value into an engaged optional.
    typename F::Value value{};
    f.readValue(it->value(), value, &here);
    r.*(f.member) = std::move(value);
}

// Starts from the member initialisers and overwrites what the document supplies. Keys that are not
// in the table are ignored, since the lookup goes from table to document.
template <class R, class S>
R read(const S& schema, const json::value& v, const JsonPath* at)
{
    const json::object& object = readObject(v, at);
    R r{};
    // The fold over the comma operator runs left to right, so with several bad fields the first
    // one in the table is reported.
    std::apply([&](const auto&... f) { (readField(f, object, r, at), ...); }, schema.fields);
    return r;
}

template <class R, class F>
void writeField(const F& f, const R& r, json::object& object)
{
    if (f.presence == Presence::Local)
        return;
    const auto& member = r.*(f.member);
    // The null is written explicitly, so the key of a nullable field is present even when the
    // member is empty.
    if constexpr (IsOptional<typename F::Member>::value)
        object.emplace(f.key, member ? f.writeValue(*member) : json::value(nullptr));
    else
        object.emplace(f.key, f.writeValue(member));
}

template <class R, class S>
json::object write(const S& schema, const R& r)
{
    json::object object;
    // An upper bound: Local fields are counted but write no key.
    object.reserve(std::tuple_size_v<decltype(schema.fields)>);
    std::apply([&](const auto&... f) { (writeField(f, r, object), ...); }, schema.fields);
    return object;
}

// An uncompared field counts as equal, and the fold stops at the first difference. hash() must
// skip at least the same fields, or equal records could get different hashes.
template <class R, class S>
bool equal(const S& schema, const R& a, const R& b)
{
    return std::apply([&](const auto&... f) { return ((!f.compared || a.*(f.member) == b.*(f.member)) && ...); }, schema.fields);
}

template <class R, class S>
std::size_t hash(const S& schema, const R& r, std::size_t seed)
{
    // The seed is captured by reference and carried from field to field; an uncompared field
    // passes it on unchanged.
    std::apply([&](const auto&... f) { ((seed = f.compared ? combineHash(seed, hashOf(r.*(f.member))) : seed), ...); },
               schema.fields);
    return seed;
}

// The flag is shared by the whole fold, so the separator goes before each field except the first.
template <class R, class F>
void debugField(const F& f, const R& r, QString& out, bool& first)
{
    if (!first)
        out += u", ";
    first = false;
    out += QString::fromUtf8(f.name);
    out += u": ";
    const auto& member = r.*(f.member);
    // The optional is unwrapped here, because a converter's debug() takes the plain value.
    if constexpr (IsOptional<typename F::Member>::value) {
        if (member)
            f.debugValue(out, *member);
        else
            out += u"null";
    } else {
        f.debugValue(out, member);
    }
}

// A table named P with a number a = 1 and an empty nullable b gives P(a: 1, b: null).
template <class R, class S>
QString debugText(const S& schema, const R& r)
{
    QString out = QString::fromUtf8(schema.name) + u'(';
    bool first = true;
    std::apply([&](const auto&... f) { (debugField(f, r, out, first), ...); }, schema.fields);
    out += u')';
    return out;
}

} // namespace zafi::json_record

// Definitions matching the declaration macros of json_record.h; use at namespace scope of the
// record's namespace, after its schema.
#define ZAFI_DEFINE_RECORD(Type, schema)                                                                                         \
    bool Type::operator==(const Type& other) const                                                                               \
    {                                                                                                                            \
        return ::zafi::json_record::equal(schema, *this, other);                                                                 \
    }                                                                                                                            \
    std::size_t Type::hashValue(std::size_t seed) const                                                                          \
    {                                                                                                                            \
        return ::zafi::json_record::hash(schema, *this, seed);                                                                   \
    }                                                                                                                            \
    QString Type::toString() const                                                                                               \
    {                                                                                                                            \
        return ::zafi::json_record::debugText(schema, *this);                                                                    \
    }                                                                                                                            \
    QDebug operator<<(QDebug debug, const Type& record)                                                                          \
    {                                                                                                                            \
        const QDebugStateSaver saver(debug);                                                                                     \
        debug.noquote().nospace() << record.toString();                                                                          \
        return debug;                                                                                                            \
    }

// The type must be declared with a macro that declares toJson(); one declared with plain
// ZAFI_RECORD does not compile here.
#define ZAFI_DEFINE_JSON_WRITER_RECORD(Type, schema)                                                                             \
    ZAFI_DEFINE_RECORD(Type, schema)                                                                                             \
    ::zafi::json::object Type::toJson() const                                                                                    \
    {                                                                                                                            \
        return ::zafi::json_record::write(schema, *this);                                                                        \
    }

// Type is passed to read() explicitly because it cannot be deduced from the schema and the JSON
// value; the other operations deduce it from *this.
#define ZAFI_DEFINE_JSON_RECORD(Type, schema)                                                                                    \
    ZAFI_DEFINE_JSON_WRITER_RECORD(Type, schema)                                                                                 \
    Type Type::fromJson(const ::zafi::json::value& value, const ::zafi::JsonPath* at)                                            \
    {                                                                                                                            \
        return ::zafi::json_record::read<Type>(schema, value, at);                                                               \
    }
