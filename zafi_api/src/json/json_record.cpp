/*
 * Reads typed values out of parsed JSON and reports the exact place where one does not fit. A
 * reader either returns the wanted kind or ends in failWith, which turns the JsonPath chain into
 * text and throws JsonReadError. The path steps are linked through their parents and are walked
 * only on failure. JsonStringToInt is the lenient one: it also takes fractional numbers and texts,
 * and a text that is no integer becomes 0.
 */
#include "zafi_api/src/json/json_record_impl.h"

#include <QVarLengthArray>

#include <charconv>
#include <cmath>
#include <limits>

namespace zafi {

QString JsonPath::text(const JsonPath* at)
{
    // Steps link from the value up to the root, so they are collected first and printed in
    // reverse: b, index 0, a becomes a[0].b. A null start gives the empty path.
    QVarLengthArray<const JsonPath*, 16> steps;
    for (const JsonPath* step = at; step; step = step->parent)
        steps.append(step);
    QString out;
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        const JsonPath* step = *it;
        if (step->key) {
            // A dot goes only before a key that follows something; an index attaches directly.
            if (!out.isEmpty())
                out += u'.';
            out += QString::fromUtf8(step->key);
        } else {
            out += u'[' + QString::number(step->index) + u']';
        }
    }
    return out;
}

namespace {
std::string whatText(const QString& path, const QString& expected, const QString& found)
{
    // Gives, for example, items[2].id: expected an integer, found null. An empty path drops the
    // prefix and its colon.
    const QString text = (path.isEmpty() ? QString() : path + QStringLiteral(": ")) + QStringLiteral("expected ") + expected +
                         QStringLiteral(", found ") + found;
    return text.toStdString();
}
} // namespace

// The base class is initialised first, so whatText still sees the full texts before they are moved
// into the members.
JsonReadError::JsonReadError(QString path, QString expected, QString found)
    : std::runtime_error(whatText(path, expected, found)), _path(std::move(path)), _expected(std::move(expected)),
      _found(std::move(found))
{ }

namespace json_record {

namespace {
QString describe(const json::value* value)
{
    // A null pointer stands for a missing key, which is reported differently from a JSON null.
    if (!value)
        return QStringLiteral("no value");
    switch (value->kind()) {
    case json::kind::null: return QStringLiteral("null");
    case json::kind::bool_: return QStringLiteral("a truth value");
    case json::kind::int64:
    case json::kind::uint64: return QStringLiteral("an integer");
    case json::kind::double_: return QStringLiteral("a fractional number");
    case json::kind::string: return QStringLiteral("a text");
    case json::kind::array: return QStringLiteral("an array");
    case json::kind::object: return QStringLiteral("an object");
    }
    return QStringLiteral("a JSON value");
}
} // namespace

// Does not return, because failWith throws; that is why readers with a result can end on this
// call.
void fail(const JsonPath* at, const QString& expected, const json::value* found)
{
    failWith(at, expected, describe(found));
}

void failWith(const JsonPath* at, const QString& expected, const QString& found)
{
    throw JsonReadError(JsonPath::text(at), expected, found);
}

// The returned reference points into value, which must outlive it; the same holds for readArray.
const json::object& readObject(const json::value& value, const JsonPath* at)
{
    if (const json::object* object = value.if_object())
        return *object;
    fail(at, QStringLiteral("an object"), &value);
}

const json::array& readArray(const json::value& value, const JsonPath* at)
{
    if (const json::array* array = value.if_array())
        return *array;
    fail(at, QStringLiteral("an array"), &value);
}

qint64 readInt64(const json::value& value, const JsonPath* at)
{
    if (const std::int64_t* i = value.if_int64())
        return *i;
    // An unsigned value is accepted as long as it fits: 5 reads as 5 in either integer kind, while
    // 9223372036854775808 fails with a range message. Fractional kinds are refused here, even 5.0.
    if (const std::uint64_t* u = value.if_uint64()) {
        if (*u <= std::uint64_t(std::numeric_limits<qint64>::max()))
            return qint64(*u);
        failWith(at, QStringLiteral("an integer"), QStringLiteral("an integer out of the 64-bit range"));
    }
    fail(at, QStringLiteral("an integer"), &value);
}

bool readBool(const json::value& value, const JsonPath* at)
{
    if (const bool* b = value.if_bool())
        return *b;
    fail(at, QStringLiteral("a truth value"), &value);
}

QString readText(const json::value& value, const JsonPath* at)
{
    if (const json::string* s = value.if_string())
        return toQString(*s);
    fail(at, QStringLiteral("a text"), &value);
}

QDateTime readDateTime(const json::value& value, const JsonPath* at)
{
    const QString expected = QStringLiteral("an ISO-8601 date-time text");
    const json::string* s = value.if_string();
    if (!s)
        fail(at, expected, &value);
    const QString text = toQString(*s);
    // A text without a zone or offset is read as local time.
    const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    // The message quotes at most 64 characters, so a long text does not flood it.
    if (!dateTime.isValid())
        failWith(at, expected, QStringLiteral("the text \"%1\"").arg(text.left(64)));
    return dateTime;
}

QString dateTimeText(const QDateTime& dateTime)
{
    // Milliseconds are written with three digits even when zero, so a time read with seconds 05 is
    // written as 05.000. An invalid value gives an empty text.
    return dateTime.toString(Qt::ISODateWithMs);
}

QString jsonText(const json::value& value)
{
    return serializeToQString(value);
}

void JsonStringToInt::read(const json::value& v, qint64& out, const JsonPath* at) const
{
    switch (v.kind()) {
    case json::kind::int64:
    case json::kind::uint64: out = readInt64(v, at); return;
    case json::kind::double_: {
        // Truncation toward zero; a value outside the 64-bit range has no integer to become.
        const double d = std::trunc(v.get_double());
        // The upper bound is exclusive because 2 to the power 63 is one more than qint64 can hold.
        // The negated form also catches NaN, for which both comparisons are false. In range, 12.9
        // becomes 12 and -2.9 becomes -2.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0))
            failWith(at, expected(), QStringLiteral("a number out of the 64-bit range"));
        out = qint64(d);
        return;
    }
    case json::kind::string: {
        const json::string& s = v.get_string();
        const char* begin = s.data();
        const char* end = begin + s.size();
        // from_chars takes a minus but no plus, so one leading plus is skipped: "+7" gives 7. With
        // "+-7" the plus stays, parsing fails and the result is 0.
        if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-')
            ++begin;
        // Only a whole decimal integer counts; anything else (fractions, blanks, overflow) is 0.
        qint64 parsed = 0;
        const auto [stop, error] = std::from_chars(begin, end, parsed, 10);
        // Parsing must reach the end of the text: "12.5" yields 12 but stops at the dot, so the
        // result is 0. An empty text reports an error and gives 0 as well.
        out = error == std::errc() && stop == end ? parsed : 0;
        return;
    }
    // Null, truth values, arrays and objects raise an error here instead of becoming 0.
    default: fail(at, expected(), &v);
    }
}

json::value JsonStringToInt::write(const qint64& v) const
{
    // The value goes back as a text even when it was read from a number: 7 is written as "7".
    const QByteArray digits = QByteArray::number(v);
    return json::value(json::string(digits.constData(), std::size_t(digits.size())));
}

} // namespace json_record
} // namespace zafi
