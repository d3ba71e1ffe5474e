// The health score page against a loopback backend: the ring, the short and full lists of body
// segments, the error and loading screens; and once against the reference backend.
#include "test_health_score.h"

#include <QTest>

#include "test_dashboard_support.h"
#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/features/health_score/application/health_score_controller.h"
#include "zafi_components/src/common_widgets/progress_ring.h"
#include "zafi_components/src/navigation/navigator.h"

using namespace zafi;
using namespace zafi::testing;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;

namespace {
// Used twice: as the routes the loopback server answers, and in the tests that pick these two
// requests out of what the server recorded.
const QString kScorePath = QStringLiteral("/api/v1/movement_health/score");
const QString kFlagsPath = QStringLiteral("/api/v1/body_segments/user_body_flags");

// The raw string leaves two objects open and the trailing braces close them, so scoreAnswer(64)
// gives {"success": true, "result": {"movement_health_score": 64}}.
QByteArray scoreAnswer(int score)
{
    return QByteArray(R"({"success": true, "result": {"movement_health_score": )") + QByteArray::number(score) + "}}";
}

// {"success": true, "result": [flags]} with labels prefix1.., statuses taken in turn.
QByteArray flagsAnswer(int count, const QString& prefix = QStringLiteral("Segment "),
                       const QStringList& statuses = {"RED", "YELLOW", "GREEN"})
{
    QStringList flags;
    // Ids and labels count from 1 while the status index counts from 0: with the three default
    // statuses flag 4 takes index 3 % 3 = 0 and is RED again. A count of 0 skips the loop and
    // leaves an empty result array, which is still a successful answer.
    for (int i = 1; i <= count; ++i)
        flags.append(QStringLiteral(R"({"body_segment_id": %1, "status": "%2", "label": "%3"})")
                         .arg(QString::number(i), statuses.at((i - 1) % statuses.size()), prefix + QString::number(i)));
    return QStringLiteral(R"({"success": true, "result": [%1]})").arg(flags.join(", ")).toUtf8();
}

// The expected side of flagsAnswer: with the same count and prefix it gives the same labels in the
// same order, so a page's texts can be compared with it directly.
QStringList labels(int count, const QString& prefix = QStringLiteral("Segment "))
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out.append(prefix + QString::number(i));
    return out;
}
// The filter handed to textsAmong, not an expectation. It covers the nine flags of the largest
// answer used here; a tenth label would be filtered out and its row would go unnoticed.
const QStringList kAllLabels = labels(9);

// Answers both requests of the page from the moment it is built. A test that wants another answer
// registers the same path again on `server` before the page asks for it.
struct Backend {
    TestHttpServer server;
    Backend(const QByteArray& score, const QByteArray& flags)
    {
        server.on("GET", kScorePath, TestReply::json(200, score));
        server.on("GET", kFlagsPath, TestReply::json(200, flags));
    }
};

// Waits for the page transition to end (pages take no taps before): the dashboard below is
// hidden then.
void settle(OpenModule& m)
{
    // The QTRY macros return from the function they stand in, so the helpers using them have to
    // return void. The order matters too: the dashboard's title can still be drawn while the
    // transition runs.
    QTRY_VERIFY(!pagesBusy(m));
    QTRY_VERIFY(!m.inspector->texts().contains(QStringLiteral("Movement\nHealth Dashboard")));
}

// Opens the dashboard on `baseUrl` and taps its health score tile.
void openHealthScore(OpenModule& m, const QString& baseUrl, const QString& extra = {},
                     const QString& apiKey = QStringLiteral("key-1"))
{
    QString keys = pageKeys("movement-health-dashboard", baseUrl, extra);
    // pageKeys writes the fixed key "key-1", and the reference backend accepts its own. The quotes
    // are part of the search text, so just the whole value is exchanged; with the default argument
    // the text stays as it was.
    keys.replace(QStringLiteral("\"key-1\""), QStringLiteral("\"%1\"").arg(apiKey));
    QVERIFY(m.getResult(keys));
    QVERIFY(m.waitForText("zafi Health Score"));
    QVERIFY(m.inspector->tap("zafi Health Score"));
    // The navigator names the new page straight after the tap, while its transition may still be
    // running. That is why settle comes last, before a caller taps anything.
    QCOMPARE(m.module->navigator()->topName(), QStringLiteral("health-score"));
    settle(m);
}

// Finds the ring by its type, not by an object name, and skips one that is hidden itself or
// through a parent. Null when no ring is visible, so wait for the page's content before using the
// result.
ProgressRing* ring(OpenModule& m)
{
    for (QQuickItem* item : allItems(m.module->view()->contentItem()))
        if (auto* r = qobject_cast<ProgressRing*>(item); r && effectivelyVisible(r))
            return r;
    return nullptr;
}

// The colour drawn at this point of the window.
QColor pixel(OpenModule& m, QPointF scenePos)
{
    // Grabs the whole window anew for each call, so the colour is the one on screen now. The scene
    // position is used as an image position unchanged, which fits a device pixel ratio of 1.
    const QImage image = m.module->view()->grabWindow();
    return image.pixelColor(scenePos.toPoint());
}
} // namespace

// The limit lies between four and five: four flags are listed whole, five fold to three with two
// behind "SEE ALL". So the button does not appear to hide a single row.
void TestHealthScore::shortList_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("shown");
    QTest::addColumn<bool>("seeAll");
    QTest::newRow("none") << 0 << 0 << false;
    QTest::newRow("four: all, no SEE ALL") << 4 << 4 << false;
    QTest::newRow("five: first three") << 5 << 3 << true;
    QTest::newRow("nine: first three") << 9 << 3 << true;
}

void TestHealthScore::shortList()
{
    QFETCH(int, flags);
    QFETCH(int, shown);
    QFETCH(bool, seeAll);
    Backend backend(scoreAnswer(64), flagsAnswer(flags));
    OpenModule m;
    openHealthScore(m, backend.server.baseUrl());
    QVERIFY(m.waitForText("Body Segments"));
    // textsAmong keeps the screen order, so this checks the number of rows and their sequence at
    // once.
    QCOMPARE(textsAmong(m, kAllLabels), labels(shown));
    QCOMPARE(m.inspector->texts().contains("SEE ALL"), seeAll);
    QVERIFY(m.inspector->texts().contains("Health Score"));

    // Both requests name the user.
    const QList<zafi::test::RecordedRequest> requests = backend.server.requests();
    // The dashboard was opened on the same server first, so requests for other paths are skipped.
    QStringList paths;
    for (const auto& r : requests) {
        if (r.path != kScorePath && r.path != kFlagsPath)
            continue;
        paths.append(r.path);
        QCOMPARE(r.query, (QList<std::pair<QString, QString>>{{"user_id", "user-1"}}));
    }
    // One list comparison covers three things: both requests were made, neither was repeated, and
    // the score was asked for before the flags.
    QCOMPARE(paths, (QStringList{kScorePath, kFlagsPath}));
}

void TestHealthScore::seeAllAndSeeLess()
{
    Backend backend(scoreAnswer(64), flagsAnswer(5));
    OpenModule m;
    openHealthScore(m, backend.server.baseUrl());
    QVERIFY(m.waitForText("SEE ALL"));
    // The stroke is checked beside the width because it does not shrink in proportion: 36 of 180
    // is a fifth, while 24 of 130 further down is a little less.
    QTRY_COMPARE(ring(m)->width(), 180.0);
    QCOMPARE(ring(m)->strokeWidth(), 36.0);
    QVERIFY(!visibleItemsNamed(m, "arrowDown").isEmpty());

    QVERIFY(m.inspector->tap("SEE ALL"));
    QVERIFY(m.waitForText("SEE LESS"));
    // Retried because the rows may follow the button's new text a moment later. The two hidden
    // rows join below the first three, in the backend's order.
    QTRY_COMPARE(textsAmong(m, kAllLabels), labels(5));
    QVERIFY(!visibleItemsNamed(m, "arrowUp").isEmpty());
    // The header folds away and the ring shrinks.
    QTRY_VERIFY(!m.inspector->texts().contains("Health Score"));
    QTRY_COMPARE(ring(m)->width(), 130.0);
    QCOMPARE(ring(m)->strokeWidth(), 24.0);
    QCOMPARE(ring(m)->value(), 64.0); // the score stays

    QVERIFY(m.inspector->tap("SEE LESS"));
    QVERIFY(m.waitForText("SEE ALL"));
    QTRY_COMPARE(textsAmong(m, kAllLabels), labels(3));
    QTRY_VERIFY(m.inspector->texts().contains("Health Score"));
    QTRY_COMPARE(ring(m)->width(), 180.0);
    // Nothing was fetched again.
    int fetches = 0;
    // The two fetches are those of opening the page. Folding and unfolding has to work from the
    // flags already held, so a count of 4 would mean that a tap loads them again.
    for (const auto& r : backend.server.requests())
        fetches += r.path == kScorePath || r.path == kFlagsPath ? 1 : 0;
    QCOMPARE(fetches, 2);
}

void TestHealthScore::rowsAndStatusSquares()
{
    // The fourth status differs from the first in case alone. Statuses are matched exactly, so
    // "Red" is unknown and its square is black, not red.
    Backend backend(scoreAnswer(50), flagsAnswer(4, "Segment ", {"RED", "GREEN", "YELLOW", "Red"}));
    OpenModule m;
    // Shadows are switched off so that none can tint the pixels compared below, which have to
    // match exactly.
    openHealthScore(m, backend.server.baseUrl(), shadowTheme(true));
    QVERIFY(m.waitForText("Segment 4"));
    const QList<QQuickItem*> rows = visibleItemsNamed(m, "bodyFlagRow");
    QCOMPARE(rows.size(), 4);
    // In the order of the statuses sent above: RED, GREEN, YELLOW, then the unknown one.
    const QList<QColor> squares{QColor(0xF0, 0x54, 0x49), QColor(0x38, 0xBF, 0xA7), QColor(0xF1, 0xE6, 0x43), QColor(Qt::black)};
    for (int i = 0; i < 4; ++i) {
        QQuickItem* row = rows.at(i);
        // Rows alternate beige (first) and white, drawn next to the left edge.
        const QPointF edge = row->mapToScene(QPointF(6, row->height() / 2));
        QCOMPARE(pixel(m, edge), i % 2 == 0 ? QColor(0xF9, 0xF7, 0xF4) : QColor(Qt::white));
        QQuickItem* square = nullptr;
        for (QQuickItem* item : allItems(row))
            if (item->objectName() == "statusSquare")
                square = item;
        QVERIFY(square);
        QCOMPARE(square->size(), QSizeF(26, 26));
        // The centre of the 26 by 26 square, well away from its edges, where smoothing could mix
        // in the row's colour.
        QCOMPARE(pixel(m, square->mapToScene(QPointF(13, 13))), squares.at(i));
    }
}

// The missing and the null score are written out as raw answers because scoreAnswer can only put a
// number there. Both count as 0, not as a failure.
void TestHealthScore::scoreRing_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("score");
    QTest::newRow("72") << scoreAnswer(72) << 72;
    QTest::newRow("empty result: 0") << QByteArray(R"({"success": true, "result": {}})") << 0;
    QTest::newRow("null score: 0") << QByteArray(R"({"success": true, "result": {"movement_health_score": null}})") << 0;
    QTest::newRow("100: full") << scoreAnswer(100) << 100;
    QTest::newRow("above 100: full ring") << scoreAnswer(130) << 130;
}

void TestHealthScore::scoreRing()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, score);
    Backend backend(answer, flagsAnswer(1));
    OpenModule m;
    openHealthScore(m, backend.server.baseUrl());
    // The text shows the score as sent, even above 100. Only the ring's filled share is capped:
    // 130 reads "130" with a progress of 1.0, and 72 gives 0.72.
    QVERIFY(m.waitForText(QString::number(score)));
    QVERIFY(m.inspector->texts().contains("/100"));
    ProgressRing* r = ring(m);
    QVERIFY(r);
    // The filled part grows to the score.
    QTRY_COMPARE(r->value(), double(score));
    QCOMPARE(r->progress(), qMin(score, 100) / 100.0);
}

// Each row spoils one of the two answers and leaves the other good, so either request failing is
// enough for the error screen.
void TestHealthScore::failuresShowTheErrorScreen_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("score: success false with a message")
        << kScorePath << 200 << QByteArray(R"({"success": false, "error_message": "no score yet"})");
    QTest::newRow("score: success false") << kScorePath << 200 << QByteArray(R"({"success": false})");
    // The body claims success, so the status code alone has to make this a failure.
    QTest::newRow("score: status 500") << kScorePath << 500 << QByteArray(R"({"success": true})");
    QTest::newRow("score: not JSON") << kScorePath << 200 << QByteArray("<html>");
    // A single incomplete flag rejects the whole answer; the page does not leave out the row and
    // show the rest.
    QTest::newRow("flags: one lacks its label")
        << kFlagsPath << 200 << QByteArray(R"({"success": true, "result": [{"body_segment_id": 1, "status": "RED"}]})");
    QTest::newRow("flags: success false") << kFlagsPath << 200 << QByteArray(R"({"success": false})");
}

void TestHealthScore::failuresShowTheErrorScreen()
{
    QFETCH(QString, path);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    Backend backend(scoreAnswer(40), flagsAnswer(2));
    // Registered after Backend's own answers, so it takes the place of the good one for this path.
    backend.server.on("GET", path, TestReply::json(status, body));
    OpenModule m;
    openHealthScore(m, backend.server.baseUrl());
    QVERIFY(m.waitForText("Something went wrong."));
    QVERIFY(m.inspector->texts().contains("GO BACK"));
    // Nothing of the half that did load may show, such as the score 40 when the flags fail, and
    // the backend's own error message stays off the screen too.
    for (const char* hidden : {"Body Segments", "no score yet", "Health Score", "40"})
        QVERIFY2(!m.inspector->texts().contains(QLatin1String(hidden)), hidden);

    // "GO BACK" closes the page: the dashboard shows again.
    QVERIFY(m.inspector->tap("GO BACK"));
    QTRY_COMPARE(m.module->navigator()->topName(), QStringLiteral("movement-health-dashboard"));
    QVERIFY(m.waitForText("zafi Health Score"));
    // Going back pops a page inside the module; the host's view must stay open.
    QCOMPARE(m.ui->closes, 0);
}

void TestHealthScore::loadingScreenWhileFetching()
{
    Backend backend(scoreAnswer(80), flagsAnswer(2));
    // Only the score is held back. The flags come at once, so the loading screen has to last until
    // both answers are in.
    TestReply slow = TestReply::json(200, scoreAnswer(80));
    slow.delay = std::chrono::milliseconds(1500);
    backend.server.on("GET", kScorePath, slow);
    OpenModule m;
    openHealthScore(m, backend.server.baseUrl());
    QTRY_COMPARE(visibleItemsNamed(m, "healthScoreLoading").size(), 1);
    QVERIFY(!m.inspector->texts().contains("Body Segments"));
    QVERIFY(m.inspector->texts().contains("Back"));
    m.screenshot("health-score-loading");
    // The limit of 5000 ms leaves ample room above the delay of 1500 ms.
    QVERIFY(m.waitForText("Body Segments", 5000));
    QVERIFY(visibleItemsNamed(m, "healthScoreLoading").isEmpty());
}

void TestHealthScore::newUserFetchesAgain()
{
    TestHttpServer server;
    // The answer depends on the user in the query, so a page still showing the first user's data
    // is told apart by its values: 11 against 22.
    server.on("GET", kScorePath, [](const zafi::test::RecordedRequest& r) {
        return TestReply::json(200, scoreAnswer(r.query.value(0).second == "user-2" ? 22 : 11));
    });
    // The second user's labels have another prefix, so any first user's row left over would be
    // found through kAllLabels.
    server.on("GET", kFlagsPath, [](const zafi::test::RecordedRequest& r) {
        return r.query.value(0).second == "user-2" ? TestReply::json(200, flagsAnswer(2, "Other "))
                                                   : TestReply::json(200, flagsAnswer(6));
    });
    OpenModule m;
    openHealthScore(m, server.baseUrl());
    QVERIFY(m.waitForText("SEE ALL"));
    // The list is unfolded first; otherwise the return to the short list and the header could not
    // be seen.
    QVERIFY(m.inspector->tap("SEE ALL"));
    QTRY_COMPARE(textsAmong(m, kAllLabels), labels(6));

    // Same start page, another user: the page stays and shows the other user's values, from the
    // start (short list, header back).
    QString keys = pageKeys("movement-health-dashboard", server.baseUrl(), {}, "user-2");
    // The keys change while the health score page is on top, with no tap or navigation in between.
    QVERIFY(m.getResult(keys));
    QVERIFY(m.waitForText("Other 2"));
    QCOMPARE(m.module->navigator()->topName(), QStringLiteral("health-score"));
    QVERIFY(textsAmong(m, kAllLabels).isEmpty());
    QVERIFY(m.inspector->texts().contains("22"));
    QTRY_VERIFY(m.inspector->texts().contains("Health Score"));
    QVERIFY(!m.inspector->texts().contains("SEE LESS"));
}

void TestHealthScore::againstTheReferenceBackend()
{
    // zafi-backend on a free port with a fresh database; one user's answers give a score and six
    // flagged segments.
    test::ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    // The user must be the one pageKeys sends by default. The score 29 and the six rows below
    // follow from these answers, so change them together.
    QVERIFY(backend.submitAnswers(
        "user-1", json::object{{"1", "1"}, {"3", json::object{{"left_value", "1"}, {"right_value", "2"}}}, {"5", "1"}}));

    OpenModule m;
    openHealthScore(m, backend.url(), {}, test::ReferenceBackend::kApiKey);
    // A longer limit than elsewhere, as the answers come from a separate backend process.
    QVERIFY(m.waitForText("Body Segments", 10000));
    QVERIFY(m.inspector->texts().contains("29"));
    QVERIFY(m.inspector->texts().contains("SEE ALL"));
    QCOMPARE(visibleItemsNamed(m, "bodyFlagRow").size(), 3);
    QVERIFY(m.inspector->tap("SEE ALL"));
    QTRY_COMPARE(visibleItemsNamed(m, "bodyFlagRow").size(), 6);
}

// Two window sizes times shadows on and off give four rows, named like "390x844" and "390x844
// hidden shadows".
void TestHealthScore::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("hideDropShadow");
    for (const QSize size : {QSize(390, 844), QSize(375, 667)})
        for (const bool hide : {false, true})
            QTest::addRow("%dx%d%s", size.width(), size.height(), hide ? " hidden shadows" : "") << size << hide;
}

void TestHealthScore::screenshots()
{
    QFETCH(QSize, size);
    QFETCH(bool, hideDropShadow);
    // Five flags over four statuses: the fifth is RED again, and the fourth shows the black square
    // of an unknown status in the pictures.
    Backend backend(scoreAnswer(72), flagsAnswer(5, "Segment ", {"RED", "YELLOW", "GREEN", "Red"}));
    OpenModule m(size);
    openHealthScore(m, backend.server.baseUrl(), shadowTheme(hideDropShadow));
    QVERIFY(m.waitForText("SEE ALL"));
    // The ring grows to its score, so a picture taken earlier would catch it part filled and
    // differ from run to run.
    QTRY_COMPARE(ring(m)->value(), 72.0);
    if (hideDropShadow)
        QCOMPARE(shadowsShown(m), 0);
    else
        QVERIFY(shadowsShown(m) >= 5);
    const QString suffix = hideDropShadow ? "-noshadow" : "";
    m.screenshot("health-score" + suffix);
    QVERIFY(m.inspector->tap("SEE ALL"));
    QVERIFY(m.waitForText("SEE LESS"));
    QTRY_COMPARE(ring(m)->width(), 130.0);
    m.screenshot("health-score-see-all" + suffix);

    // The error screen.
    backend.server.on("GET", kScorePath, TestReply::json(200, R"({"success": false})"));
    QVERIFY(m.module->navigator()->pop());
    QTRY_VERIFY(!pagesBusy(m));
    // The score is fetched again only once the closed page has let go of it.
    QTRY_VERIFY(!m.module->container().exists(healthScoreControllerProvider));
    QVERIFY(m.inspector->tap("zafi Health Score"));
    settle(m);
    QVERIFY(m.waitForText("Something went wrong."));
    m.screenshot("health-score-error" + suffix);
}

QTEST_MAIN(TestHealthScore)
