#pragma once
// Declarations shared by every value record. A record is a plain aggregate (its fields are public
// data members with the defaults of its JSON table, built with designated initialisers) plus the
// operations declared by one of the macros below. The operations are defined in the record's .cpp
// from one table of field descriptors (see json_record_impl.h), so reader, writer, equality, hash
// and debug text can never disagree about the fields.
//
// Records are values: copying one copies its lists too (implicitly shared, copy-on-write), so no
// record ever shares mutable state with another, and a record held as const cannot change.
// copyWith() builds a changed copy in one expression:
//     const Assessment marked = assessment.copyWith([](Assessment& a) { a.hasUserData = true; });

#include "zafi_api/src/json/json_read_error.h"
#include "zafi_platform/src/json.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <utility>

QT_BEGIN_NAMESPACE
class QDebug;
QT_END_NAMESPACE

// Equality, hash (qHash), debug text (toString() and QDebug) and copyWith().
#define ZAFI_RECORD(Type)                                                                                                        \
public:                                                                                                                          \
    [[nodiscard]] bool operator==(const Type& other) const;                                                                      \
    [[nodiscard]] QString toString() const;                                                                                      \
    [[nodiscard]] std::size_t hashValue(std::size_t seed) const;                                                                 \
    template <class Edit>                                                                                                        \
    [[nodiscard]] Type copyWith(Edit&& edit) const                                                                               \
    {                                                                                                                            \
        Type copy = *this;                                                                                                       \
        std::forward<Edit>(edit)(copy);                                                                                          \
        return copy;                                                                                                             \
    }                                                                                                                            \
    friend std::size_t qHash(const Type& record, std::size_t seed = 0)                                                           \
    {                                                                                                                            \
        return record.hashValue(seed);                                                                                           \
    }                                                                                                                            \
    friend QDebug operator<<(QDebug debug, const Type& record);

// ZAFI_RECORD plus the JSON writer: an object with the table's keys in table order.
#define ZAFI_JSON_WRITER_RECORD(Type)                                                                                            \
    ZAFI_RECORD(Type)                                                                                                            \
    [[nodiscard]] ::zafi::json::object toJson() const;

// ZAFI_JSON_WRITER_RECORD plus the strict reader; it throws zafi::JsonReadError. `at` is the
// position of `value` in a larger document, used only for the error's path.
#define ZAFI_JSON_RECORD(Type)                                                                                                   \
    ZAFI_JSON_WRITER_RECORD(Type)                                                                                                \
    [[nodiscard]] static Type fromJson(const ::zafi::json::value& value, const ::zafi::JsonPath* at = nullptr);

namespace zafi {

namespace json_record {
// The array at `value`, or JsonReadError.
[[nodiscard]] const json::array& readArray(const json::value& value, const JsonPath* at);
} // namespace json_record

// A JSON array of records, each read with the record's own reader, in array order.
template <class Record>
[[nodiscard]] QList<Record> readJsonList(const json::value& value, const JsonPath* at = nullptr)
{
    const json::array& array = json_record::readArray(value, at);
    QList<Record> records;
    records.reserve(qsizetype(array.size()));
    for (std::size_t i = 0; i < array.size(); ++i) {
        const JsonPath element(at, i);
        records.append(Record::fromJson(array[i], &element));
    }
    return records;
}

template <class Record>
[[nodiscard]] json::array writeJsonList(const QList<Record>& records)
{
    json::array array;
    array.reserve(std::size_t(records.size()));
    for (const Record& record : records)
        array.emplace_back(record.toJson());
    return array;
}

} // namespace zafi
