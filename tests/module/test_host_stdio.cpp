// The demo host driven over stdio, as a host app or a test script would drive it.
#include "test_host_stdio.h"
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/stdio_host.h"
#include "zafi_platform/src/json.h"

using namespace zafi;

namespace {

using Host = zafi::testing::StdioHost;

// The argument goes into the line as raw JSON, so the caller chooses its type: "5" sends a number,
// while keysText() sends a string.
QByteArray getResult(int id, const QByteArray& argumentJson)
{
    return "{\"id\": " + QByteArray::number(id) + ", \"method\": \"getResult\", \"arguments\": " + argumentJson + "}";
}

// Keys travel as JSON text inside a JSON string, so the text is serialized once more: {"a":1} goes
// out as "{\"a\":1}". Broken keys such as {not json therefore still make a readable line, and only
// the inner text is wrong.
QByteArray keysText(const QByteArray& keys)
{
    return QByteArray::fromStdString(json::serialize(json::value(keys.toStdString())));
}

// Empty arrays inside each other: nested(2) is [[]].
QByteArray nested(int depth)
{
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

} // namespace

void TestHostStdio::aWholeVisit()
{
    Host host;
    QVERIFY(host.started());
    QCOMPARE(host.command(R"({"command": "wait", "text": "Test your moves", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));

    host.send(getResult(
        1, keysText(R"({"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u", "startingPage": "assessment"})")));
    QCOMPARE(serializeToQString(host.next()), QStringLiteral(R"({"id":1,"result":null})"));
    QCOMPARE(host.command(R"({"command": "wait", "text": "apiKey & userId params are required", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));

    // Every failure is an error answer, and the page stays.
    const QList<QByteArray> bad = {
        "5",
        keysText("{not json"),
        keysText(R"({"apiKey": "k", "userId": "u", "startingPage": "minis"})"),
        keysText(R"({"theme": {}, "assessmentId": "7", "startingPage": "minis"})"),
    };
    int id = 10;
    for (const QByteArray& argument : bad) {
        host.send(getResult(id, argument));
        const json::object answer = host.next();
        QCOMPARE(answer.at("id").as_int64(), id);
        QVERIFY2(answer.contains("error"), json::serialize(answer).c_str());
        QVERIFY(answer.at("error").at("code").is_string());
        ++id;
    }
    const json::object texts = [&] {
        host.send(R"({"command": "texts"})");
        return host.next();
    }();
    QVERIFY(json::serialize(texts).find("apiKey & userId params are required") != std::string::npos);

    // A new start page: the directory again, with nothing below it.
    host.send(getResult(
        2, keysText(R"({"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u", "startingPage": "directory"})")));
    QCOMPARE(serializeToQString(host.next()), QStringLiteral(R"({"id":2,"result":null})"));
    QCOMPARE(host.command(R"({"command": "wait", "text": "Test your moves", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));

    // Leaving: one report with the five counters in order, then the close event.
    QCOMPARE(host.command(R"({"command": "wait", "text": "Close", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));
    host.send(R"({"command": "tap", "text": "Close"})");
    const QStringList lines = host.linesUntilExit();
    QVERIFY2(host.finished(), qPrintable(lines.join('\n')));
    QCOMPARE(host.process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(host.process().exitCode(), 0);
    const QString leaving = testing::notReportThenClose(lines, testing::usageReportLine(0, 0, 0, 0, 0));
    QVERIFY2(leaving.isEmpty(), qPrintable(leaving));
    QVERIFY(lines.contains(QStringLiteral(R"({"command":"tap","ok":true})")));
}

// A host that names the user's language: the directory reads in German, and what goes back to
// the host (the usage report, the close event) is the same as in English.
void TestHostStdio::aVisitInGerman()
{
    Host host;
    QVERIFY(host.open(R"({"apiBaseUrl": "http://127.0.0.1:9", "apiKey": "k", "userId": "u", )"
                      R"("startingPage": "directory", "locale": "de"})"));
    QVERIFY(host.waitFor("Teste deine Bewegungen"));
    host.send(R"({"command": "texts"})");
    const json::object answer = host.next();
    QStringList texts;
    for (const json::value& t : answer.at("texts").as_array())
        texts << toQString(t.as_string());
    for (const char* german : {"Teste deine Bewegungen", "Tests", "Verbessere deine Bewegungen", "Empfehlungen",
                               "Unterstützt von", "Schließen", "Karte Tests", "Karte Empfehlungen"})
        QVERIFY2(texts.contains(QString::fromUtf8(german)),
                 qPrintable(german + QStringLiteral(" not among ") + texts.join(" | ")));
    for (const char* english : {"Test your moves", "Improve your moves", "Powered by", "Close"})
        QVERIFY2(!texts.contains(QString::fromUtf8(english)), english);

    host.send(R"({"command": "tap", "text": "Schließen"})");
    const QStringList lines = host.linesUntilExit();
    QVERIFY2(host.finished(), qPrintable(lines.join('\n')));
    QCOMPARE(host.process().exitCode(), 0);
    const QString leaving = testing::notReportThenClose(lines, testing::usageReportLine(0, 0, 0, 0, 0));
    QVERIFY2(leaving.isEmpty(), qPrintable(leaving));
    QVERIFY(lines.contains(QStringLiteral(R"({"command":"tap","ok":true})")));
}

void TestHostStdio::everyLineWithAnIdIsAnswered_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("answer"); // the answer, or its start when it ends in "..."
    // The last depth that passes. The limit counts the arguments alone: with the object around
    // them, this line is 33 levels deep.
    QTest::newRow("arguments 32 deep") << "{\"id\": 1, \"method\": \"ping\", \"arguments\": " + nested(32) + "}"
                                       << R"({"id":1,"result":null})";
    QTest::newRow("arguments 33 deep")
        << "{\"id\": 2, \"method\": \"getResult\", \"arguments\": " + nested(33) + "}"
        << R"({"id":2,"error":{"code":"bad-message","message":"The message could not be read: values may nest at most 32 levels deep"}})";
    // The id stands behind the part that is too deep, so it must be found even though reading the
    // arguments has failed.
    QTest::newRow("id after deep arguments") << "{\"method\": \"getResult\", \"arguments\": " + nested(5000) + ", \"id\": 3}"
                                             << R"({"id":3,"error":{"code":"bad-message",...)";
    QTest::newRow("method a number") << QByteArray(R"({"id": 4, "method": 5, "arguments": "{}"})")
                                     << R"({"id":4,"error":{"code":"bad-message","message":"\"method\" must be a text"}})";
    // A text id comes back as a text, not as a number.
    QTest::newRow("method null") << QByteArray(R"({"id": "five", "method": null})")
                                 << R"({"id":"five","error":{"code":"bad-message",...)";
    // The line breaks off inside a key, but the id stood before the cut and is still answered.
    QTest::newRow("line cut short")
        << QByteArray(R"({"id": 6, "method": "getResult", "argum)")
        << R"({"id":6,"error":{"code":"bad-message","message":"The message could not be read: not JSON...)";
    // An id alone is not enough: without a method the line is no call, and without a result or
    // error it is no answer.
    QTest::newRow("neither call nor answer")
        << QByteArray(R"({"id": 7, "arguments": "{}"})") << R"({"id":7,"error":{"code":"bad-message",...)";
}

// A host waits on the id it sent: whatever the line holds, an answer with that id comes back.
void TestHostStdio::everyLineWithAnIdIsAnswered()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, answer);
    Host host;
    QVERIFY(host.started());
    // Each row has its own host, so the first line read after this one is its answer.
    const QString got = host.command(line);
    if (answer.endsWith(QLatin1String("...")))
        QVERIFY2(got.startsWith(answer.chopped(3)), qPrintable(got));
    else
        QCOMPARE(got, answer);
    // The host goes on as before.
    QCOMPARE(host.command(R"({"command": "wait", "text": "Test your moves", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));
}

void TestHostStdio::inspectorCommands()
{
    Host host;
    QVERIFY(host.started());
    QCOMPARE(host.command(R"({"command": "wait", "text": "Test your moves", "timeout": 10000})"),
             QStringLiteral(R"({"command":"wait","ok":true})"));
    // The text never shows, so the short timeout keeps the test quick; running out of time is an
    // ordinary answer, and the host takes further commands.
    QCOMPARE(host.command(R"({"command": "wait", "text": "nothing like this", "timeout": 100})"),
             QStringLiteral(R"({"command":"wait","ok":false,"error":"timed out"})"));
    QCOMPARE(host.command(R"({"command": "tap", "text": "nothing like this"})"),
             QStringLiteral(R"({"command":"tap","ok":false,"error":"no visible item shows that text"})"));
    // Must come before the screenshot, whose size is compared with these numbers.
    QCOMPARE(host.command(R"({"command": "resize", "width": 375, "height": 667})"),
             QStringLiteral(R"({"command":"resize","ok":true})"));
    const QString path = QDir::temp().filePath("zafi-stdio-shot.png");
    // The path is the same on every run, so a picture left from an earlier one could otherwise
    // pass for the new one.
    QFile::remove(path);
    // The path is pasted in without escaping; Qt writes paths with forward slashes, so there are
    // no backslashes to break the JSON.
    const QByteArray shot = "{\"command\": \"screenshot\", \"path\": \"" + path.toUtf8() + "\"}";
    QCOMPARE(host.command(shot), QStringLiteral(R"({"command":"screenshot","ok":true})"));
    // An image that fails to load has size 0x0, so this also shows that the file was written.
    QCOMPARE(QImage(path).size(), QSize(375, 667));
    QCOMPARE(host.command(R"({"command": "fly"})"), QStringLiteral(R"({"command":"fly","ok":false,"error":"unknown command"})"));
    // Closing stdin ends the host.
    host.process().closeWriteChannel();
    // The process must have ended before its exit code is read.
    QVERIFY(host.finished());
    QCOMPARE(host.process().exitCode(), 0);
}

// What the inspector answers is what a person could see and do, against the reference backend.
void TestHostStdio::inspectorTellsTheTruth()
{
    zafi::test::ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    QTemporaryDir cache;
    Host host(cache.path());
    QVERIFY(host.open(backend.keys("inspector-user", "assessments")));

    // A tap while the pages move waits for them: the list has slid away by then.
    QVERIFY(host.tap("Deep Squat"));
    QCOMPARE(host.command(R"({"command": "tap", "text": "Deep Squat"})"),
             QStringLiteral(R"({"command":"tap","ok":false,"error":"no visible item shows that text"})"));
    // The question line reads as it shows, without its markup.
    QVERIFY(host.waitFor("How deep can you squat with your heels down?"));
    QVERIFY2(!host.texts().contains("<span"), qPrintable(host.texts()));
    // A bare label takes no tap.
    QCOMPARE(host.command(R"({"command": "tap", "text": "How deep can you squat with your heels down?"})"),
             QStringLiteral(R"({"command":"tap","ok":false,"error":"nothing took the tap"})"));

    // A wait answers once the pages are at rest, so the tap after it lands.
    QVERIFY(host.run({{"command", "tap"}, {"text", "Back"}}));
    QVERIFY(host.waitFor("Single-Leg Balance"));
    QVERIFY(host.run({{"command", "tap"}, {"text", "Single-Leg Balance"}}));
    QVERIFY(host.waitFor("SINGLE-LEG BALANCE"));

    // The info sheet opens on the dialog layer's scrim: the page under it is neither listed nor
    // tappable.
    QVERIFY(host.waitFor("Powered by"));
    QVERIFY2(!host.texts().contains("\"Info\"") && !host.texts().contains("\"Back\""), qPrintable(host.texts()));
    QCOMPARE(host.command(R"({"command": "tap", "text": "Back"})"),
             QStringLiteral(R"({"command":"tap","ok":false,"error":"no visible item shows that text"})"));
    // "Close" is the space beside the sheet; the sheet lies over its middle and keeps its own
    // taps, so the tap goes where the space is free, and the sheet closes.
    QCOMPARE(host.command(R"({"command": "tap", "text": "Close"})"), QStringLiteral(R"({"command":"tap","ok":true})"));
    QTRY_VERIFY_WITH_TIMEOUT(!host.texts().contains("Powered by"), 5000);
    QVERIFY(host.waitFor("Info"));
}

namespace {
// How many pixels of the band of the screenshot between the fractions `top` and `bottom` of its
// height differ between two screenshots, and how many of the first are coloured (not white, grey
// or black).
struct BandDifference {
    int changed = 0;
    int coloured = 0;
};
BandDifference compareBand(const QImage& a, const QImage& b, double top, double bottom)
{
    BandDifference d;
    if (a.size() != b.size())
        return d;
    for (int y = int(a.height() * top); y < int(a.height() * bottom); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor pa = a.pixelColor(x, y);
            d.changed += pa != b.pixelColor(x, y);
            d.coloured += pa.hsvSaturation() > 80 && pa.value() > 60;
        }
    }
    return d;
}
} // namespace

// The prescription player as a host script drives it: the preview of the next prescription
// plays that exercise's video (screenshots of the video's band differ as its frames go on), and
// a screen reader's "previous exercise" on the third opens the second.
void TestHostStdio::prescriptionPlayerOverStdio()
{
    zafi::test::ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    const json::object neckAndSquat{{"3", json::object{{"left_value", "1"}, {"right_value", "1"}}}, {"5", "1"}};
    QVERIFY(backend.submitAnswers("stdio-player", neckAndSquat));
    QTemporaryDir cache;
    Host host(cache.path());
    QVERIFY(host.open(backend.keys("stdio-player", "prescriptions")));

    // The third of the list; the screen reader's action goes back to the second.
    QVERIFY(host.waitFor("Neck Circles"));
    QVERIFY(host.tap("Neck Circles"));
    QVERIFY(host.waitFor("Pause"));
    QCOMPARE(host.command(R"({"command": "action", "text": "Previous", "action": "no such action"})"),
             QStringLiteral(R"({"command":"action","ok":false,"error":"the item has no such action"})"));
    QCOMPARE(host.command(R"({"command": "action", "text": "Previous", "action": "previous exercise"})"),
             QStringLiteral(R"({"command":"action","ok":true})"));
    QVERIFY(host.waitFor("Neck Side Stretch"));
    QVERIFY2(!host.texts().contains("Neck Circles"), qPrintable(host.texts()));
    QVERIFY(host.waitFor("Pause"));

    // Next: the preview of the third, its video playing.
    QVERIFY(host.tap("Next"));
    QVERIFY(host.waitFor("NEXT PRESCRIPTION"));
    QVERIFY(host.waitFor("Neck Circles"));
    const QString first = cache.filePath("preview-a.png");
    const QString later = cache.filePath("preview-b.png");
    const auto shot = [&](const QString& path) {
        return host.command("{\"command\": \"screenshot\", \"path\": \"" + path.toUtf8() + "\"}") ==
               QStringLiteral(R"({"command":"screenshot","ok":true})");
    };
    // The video's band, below the name and above the foot; the count-down is above it.
    BandDifference best;
    QVERIFY(shot(first));
    // Its frame counter ("1 / 4") turns each second.
    for (int i = 0; i < 8 && best.changed < 50; ++i) {
        QTest::qWait(250);
        QVERIFY(shot(later));
        const BandDifference d = compareBand(QImage(first), QImage(later), 0.36, 0.68);
        if (d.changed > best.changed)
            best = d;
    }
    QVERIFY2(host.texts().contains("NEXT PRESCRIPTION"), qPrintable(host.texts())); // still the preview
    QVERIFY2(best.coloured > 5000, qPrintable(QString::number(best.coloured))); // a picture, not a grey box
    QVERIFY2(best.changed >= 50, "the preview's video shows the same frame throughout");
}

// No GUI application is needed here, since the windows belong to the host's own process.
QTEST_GUILESS_MAIN(TestHostStdio)
