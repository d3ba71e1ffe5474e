#pragma once
// Shared by the record tests: records are looked up by name so that one data table can cover
// every record with the same checks.

#include "zafi_api/src/json/json_record.h"

#include <QFile>
#include <QHash>
#include <QTest>

#include <functional>

namespace zafi {
// Lets QCOMPARE print records.
template <class T>
requires requires(const T& t)
{
    t.hashValue(0);
}
char* toString(const T& record)
{
    return qstrdup(record.toString().toUtf8().constData());
}
namespace api {
using zafi::toString;
}
} // namespace zafi

namespace record_test {

using namespace zafi;

struct RecordOps {
    // Reads the record, checks that the writer's output reads back as an equal record with the
    // same hash and writes again to the same text, and returns that compact JSON text.
    std::function<QByteArray(const json::value&)> readAndWrite;
    // Reads both values and says whether the records are equal; checks that equal records hash
    // alike.
    std::function<bool(const json::value&, const json::value&)> equalRecords;
    std::function<QString(const json::value&)> debugText;
};

inline QByteArray compact(const json::value& value)
{
    return QByteArray::fromStdString(json::serialize(value));
}

inline json::value parse(const QByteArray& text)
{
    return json::parse(json::string_view(text.constData(), std::size_t(text.size())));
}

template <class T>
RecordOps opsFor()
{
    RecordOps ops;
    ops.readAndWrite = [](const json::value& input) {
        const T record = T::fromJson(input);
        const json::value written(record.toJson());
        const T again = T::fromJson(written);
        [&] {
            QCOMPARE(again, record);
            QCOMPARE(qHash(again, 7), qHash(record, 7));
            QCOMPARE(compact(json::value(again.toJson())), compact(written));
        }();
        return compact(written);
    };
    ops.equalRecords = [](const json::value& a, const json::value& b) {
        const T first = T::fromJson(a);
        const T second = T::fromJson(b);
        const bool equal = first == second;
        if (equal && qHash(first, 3) != qHash(second, 3))
            QTest::qFail("equal records hash differently", __FILE__, __LINE__);
        return equal;
    };
    ops.debugText = [](const json::value& input) { return T::fromJson(input).toString(); };
    return ops;
}

using Registry = QHash<QString, RecordOps>;

// Columns: record, input (JSON text), written (compact JSON of the writer, "=" for the input
// itself; empty when reading fails), error (the JsonReadError text; empty when reading succeeds).
inline void addReadColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("error");
}

inline void ok(const char* row, const char* record, const QByteArray& input, const QByteArray& written = "=")
{
    QTest::newRow(row) << QString::fromLatin1(record) << input << written << QString();
}

inline void bad(const char* row, const char* record, const QByteArray& input, const char* error)
{
    QTest::newRow(row) << QString::fromLatin1(record) << input << QByteArray() << QString::fromUtf8(error);
}

inline void runReadRow(const Registry& registry)
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, written);
    QFETCH(QString, error);
    QVERIFY2(registry.contains(record), qPrintable(record));
    const json::value value = parse(input);
    if (error.isEmpty()) {
        QByteArray actual;
        try {
            actual = registry[record].readAndWrite(value);
        } catch (const JsonReadError& e) {
            QFAIL(e.what());
        }
        QCOMPARE(QString::fromUtf8(actual), QString::fromUtf8(written == "=" ? compact(value) : written));
    } else {
        try {
            (void)registry[record].readAndWrite(value);
            QFAIL("reading succeeded");
        } catch (const JsonReadError& e) {
            QCOMPARE(QString::fromUtf8(e.what()), error);
        }
    }
}

// Columns: record, a and b (JSON texts), equal (whether the two read as equal records).
inline void addEqualityColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
}

// Compares both ways round: equality must not depend on the side.
inline void runEqualityRow(const Registry& registry)
{
    QFETCH(QString, record);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QVERIFY2(registry.contains(record), qPrintable(record));
    QCOMPARE(registry[record].equalRecords(parse(a), parse(b)), equal);
    QCOMPARE(registry[record].equalRecords(parse(b), parse(a)), equal);
}

// Columns: record, input (JSON text), text (what the record's toString() gives).
inline void addDebugTextColumns()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
}

inline void runDebugTextRow(const Registry& registry)
{
    QFETCH(QString, record);
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QVERIFY2(registry.contains(record), qPrintable(record));
    QCOMPARE(registry[record].debugText(parse(input)), text);
}

// `base` (a JSON object text) with `key` set to `valueJson`, or removed when valueJson is null. An
// existing key keeps its position.
inline QByteArray edit(const QByteArray& base, const char* key, const char* valueJson)
{
    json::value value = parse(base);
    json::object& object = value.as_object();
    if (valueJson)
        object[key] = parse(QByteArray(valueJson));
    else
        object.erase(key);
    return compact(value);
}

// The compact text of a fixture file under tests/api/data, or of one element of its array.
inline QByteArray fixture(const char* name, int element = -1)
{
    const QString path =
        QString::fromLocal8Bit(qgetenv("ZAFI_SOURCE_DIR")) + QStringLiteral("/tests/api/data/") + QString::fromLatin1(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(path));
    const json::value value = parse(file.readAll());
    return compact(element < 0 ? value : value.as_array().at(std::size_t(element)));
}

} // namespace record_test
