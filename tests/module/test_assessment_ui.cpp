// The assessments as a user goes through them: the real module offscreen against the reference
// backend, answers given by tapping, dragging and opening panels, and what then reaches the
// backend's store, the list and the host.
#include "test_assessment_ui.h"

#include <QAccessible>

#include <QProcess>
#include <QQuickItem>
#include <QTest>

#include "tests/module/reference_visit.h"
#include "tests/support/stdio_host.h"
#include "tests/support/test_http_server.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/persistence/usage_data_manager.h"

using namespace zafi;
using zafi::test::ReferenceBackend;
using zafi::test::Visit;
using zafi::testing::OpenModule;
using zafi::testing::StdioHost;

// Qt Test runs this once before the first test function, and runs none of them if a check here
// fails. So each module opened below finds the default media directory already set.
void TestAssessmentUi::initTestCase()
{
    QVERIFY(_cache.isValid());
    // The default has to be set before a module opens and fetches its media, so that the files
    // land under _cache.
    MediaCache::setDefaultDirectory(_cache.filePath("media-cache"));
}

// Follows one answer from the tap to the store, the list and the usage counters, then checks that
// Continue swaps pages instead of stacking them.
void TestAssessmentUi::multipleChoiceFromTheList()
{
    // The road of a user: the directory first, then its assessments card.
    Visit v("mc-user", QSize(390, 844), "directory");
    // The backend's own errors are the failure message, since a backend that did not come up would
    // otherwise show only as a page that never appears.
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("Test your moves", 8000));
    QVERIFY(v.tap("Assessments card"));
    QVERIFY(v.waitForTop("assessments"));
    QCOMPARE(v.routes(), (QStringList{"directory", "assessments"}));
    QVERIFY(v.m->waitForText("0/7 complete", 8000));
    QVERIFY(v.shows("Movement Screen"));

    QVERIFY(v.tap("Deep Squat"));
    QVERIFY(v.waitForTop("assessment"));
    QVERIFY(v.m->waitForText("Question "));
    QVERIFY(!v.shows("Info")); // no video, no info button
    // Confirm exists only once there is an answer, so its absence shows that nothing is chosen in
    // advance.
    QVERIFY(!v.shows("Confirm"));
    // Two options are tapped in a row, and the second replaces the first. The store below holds
    // the single value "2", which belongs to the second one.
    QVERIFY(v.tap("Above parallel or heels lift"));
    QVERIFY(v.tap("Thighs parallel, heels down"));
    QVERIFY(v.tap("Confirm"));
    QVERIFY(v.waitForTop("assessment-complete"));
    QVERIFY(v.m->waitForText("Complete"));
    // The store maps the assessment's id to the chosen value, both as strings. Deep Squat is id 5,
    // the same id the stdio host test opens directly, where the option "Full depth with an upright
    // chest" is stored as "3".
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"5":"2"})"));
    // One assessment opened and one submitted so far. The started count is read again at the end,
    // after Continue has opened another one.
    QCOMPARE(v.m->module->container().read(usageDataManagerProvider).assessmentsStarted(), 1);
    QCOMPARE(v.m->module->container().read(usageDataManagerProvider).assessmentsSubmitted(), 1);

    // Continue leads to the next one of the category, in place of this page.
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("TOE TOUCH"));
    // Neither the completed page nor its dialog is left in the routes: "assessment" stands there
    // once, and directly above the list. That is why a single Back further down reaches the list.
    QCOMPARE(v.routes(), (QStringList{"directory", "assessments", "assessment"}));
    // The sheet's "Close" for screen readers is the space beside the sheet, not the sheet too.
    QVERIFY(v.waitForItem(QStringLiteral("assessmentInfoSheet")));
    {
        QQuickItem* sheet = v.item(QStringLiteral("assessmentInfoSheet"));
        QQuickItem* close = nullptr;
        // The search starts at the sheet's parent because the space beside the sheet is not a
        // child of the sheet. Several items can be called "Close", so the match also needs the
        // backAction property and a width no smaller than the sheet's. Items without an accessible
        // interface are passed over.
        for (QQuickItem* i : sheet->parentItem()->findChildren<QQuickItem*>())
            if (QAccessibleInterface* n = QAccessible::queryAccessibleInterface(i);
                n && i->property("backAction").toBool() && n->text(QAccessible::Name) == QLatin1String("Close") &&
                i->width() >= sheet->width())
                close = i; // the space beside the sheet (not the theme's close icon)
        QVERIFY(close);
        // The sheet must have taken a place below the top edge before the areas are measured,
        // since the comparison is made only once and is not retried.
        QTRY_VERIFY(sheet->y() > 0);
        // Both rectangles are mapped to the scene, because the two items need not share a parent
        // and their own coordinates could not be compared.
        const QRectF closeArea = close->mapRectToScene(QRectF(0, 0, close->width(), close->height()));
        const QRectF sheetArea = sheet->mapRectToScene(QRectF(0, 0, sheet->width(), sheet->height()));
        QVERIFY2(!closeArea.intersects(sheetArea), qPrintable(QStringLiteral("Close %1,%2 %3x%4; sheet from %5")
                                                                  .arg(closeArea.x())
                                                                  .arg(closeArea.y())
                                                                  .arg(closeArea.width())
                                                                  .arg(closeArea.height())
                                                                  .arg(sheetArea.y())));
    }
    // The sheet is a route of its own above the assessment, so it has to be closed before Back can
    // act on the page beneath.
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("assessments"));
    QVERIFY(v.m->waitForText("1/7 complete", 8000));
    QTRY_VERIFY(v.rowComplete("Deep Squat"));
    QVERIFY(!v.rowComplete("Toe Touch"));
    // Toe Touch counts as started although it was opened by Continue and left without an answer.
    // The list's 1/7 counts only what was submitted.
    QCOMPARE(v.m->module->container().read(usageDataManagerProvider).assessmentsStarted(), 2);
}

void TestAssessmentUi::twoSidedWithSidePlaceholder()
{
    // Without a page argument the visit starts on the assessments list itself, so rows can be
    // tapped at once and there is no directory below.
    Visit v("mc-sides-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Shoulder Reach Behind"));
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.m->waitForText("SHOULDER REACH BEHIND"));
    // The question is rich text, and the side stands in a span of its own after the "your " that
    // comes before the placeholder. The checks therefore look for the closing tags and not for a
    // plain "your Left".
    QVERIFY2(v.question().contains("your </span>") && v.question().contains("> Left</span>"), qPrintable(v.question()));
    QVERIFY(v.tap("Lower back"));
    // Confirm Side only moves on from left to right. Nothing is submitted until Confirm Values,
    // which appears once the right side has its own answer.
    QVERIFY(v.tap("Confirm Side"));
    QTRY_VERIFY2(v.question().contains("> Right</span>"), qPrintable(v.question()));
    QVERIFY(!v.shows("Confirm Values")); // the right side starts empty
    QVERIFY(v.tap("Between the shoulder blades"));
    QVERIFY(v.tap("Confirm Values"));
    QVERIFY(v.waitForTop("assessment-complete"));
    // Both sides go into one entry under the assessment's id: "Lower back" gives the left "1" and
    // "Between the shoulder blades" the right "3".
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"2":{"left_value":"1","right_value":"3"}})"));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("NECK ROTATION"));
}

void TestAssessmentUi::twoSidedDropDown()
{
    Visit v("dropdown-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Neck Rotation"));
    QVERIFY(v.closeInfoSheet());
    // No placeholder: the side follows the question.
    QVERIFY2(v.question().contains("shoulder</span>") && v.question().contains("> Left</span>"), qPrintable(v.question()));
    QVERIFY(v.tap("About 60 degrees"));
    QVERIFY(v.tap("Confirm Side"));
    // The question is polled because the change of side need not be visible as soon as the tap
    // returns.
    QTRY_VERIFY(v.question().contains("> Right</span>"));
    QVERIFY(v.tap("Less than 45 degrees"));
    QVERIFY(v.tap("Chin in line with the shoulder")); // moves the choice
    QVERIFY(v.tap("Confirm Values"));
    QVERIFY(v.waitForTop("assessment-complete"));
    // The left "2" is "About 60 degrees". The right "3" is the option tapped last, so the earlier
    // tap on "Less than 45 degrees" leaves no trace.
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"3":{"left_value":"2","right_value":"3"}})"));
    // The other way out of the complete dialog: back to the list instead of on to the next
    // assessment. The list has to show the new result without being reopened by hand.
    QVERIFY(v.tap("See All Assessments"));
    QVERIFY(v.waitForTop("assessments"));
    QVERIFY(v.m->waitForText("1/7 complete", 8000));
    QTRY_VERIFY(v.rowComplete("Neck Rotation"));
}

void TestAssessmentUi::discreteSlider()
{
    Visit v("discrete-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Overhead Reach"));
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.m->waitForText("Hands stop well in front of the head"));
    // A label is already shown for the slider's starting position, yet that position does not
    // count as an answer. Confirm comes only after a drag.
    QVERIFY(!v.shows("Confirm"));
    QVERIFY(v.waitForItem("discreteSlider"));
    // The slider is let go between two steps and settles on a whole one: 3.2 becomes 3, which
    // shows both in the label for that step and in the stored "3".
    QVERIFY(v.drag("discreteSlider", 3.2));
    QVERIFY(v.m->waitForText("Thumbs a hand's width from the wall"));
    QVERIFY(v.tap("Confirm"));
    QVERIFY(v.waitForTop("assessment-complete"));
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"1":"3"})"));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("SHOULDER REACH BEHIND"));
}

void TestAssessmentUi::videoSlider()
{
    Visit v("video-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Single-Leg Balance"));
    QVERIFY(v.closeInfoSheet());
    // The slider gets a longer limit than the other waits.
    QVERIFY(v.waitForItem("videoSlider", 10000));
    // The end of the range is the length of the clip in seconds, so positions on this slider are
    // times in the video.
    QCOMPARE(v.item("videoSlider")->property("to").toDouble(), 4.0); // a 4-second clip
    QVERIFY(!v.shows("Confirm"));
    // Position 2.4 is stored as the whole number "2", without the fraction.
    QVERIFY(v.drag("videoSlider", 2.4));
    QVERIFY(v.tap("Confirm"));
    QVERIFY(v.waitForTop("assessment-complete"));
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"4":"2"})"));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("Question "));
    // "Question " alone would fit other assessments too. This option's text shows that it is Deep
    // Squat that has opened.
    QVERIFY(v.m->waitForText("Above parallel or heels lift")); // Deep Squat
}

// The sheet opens 700 ms after the content shows: never once the page has started leaving, and
// only once when Info is tapped before that.
void TestAssessmentUi::infoSheetBelongsToItsPage()
{
    Visit v("info-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    // Turns true once Back was tapped with the sheet not yet open, which is the case wanted here.
    // A run in which the sheet wins the race proves nothing, so up to three attempts are made.
    bool left = false;
    for (int attempt = 0; attempt < 3 && !left; ++attempt) {
        QVERIFY(v.tap("Single-Leg Balance"));
        QVERIFY(v.waitForTop("assessment"));
        QVERIFY(v.m->waitForText("SINGLE-LEG BALANCE", 8000));
        // The clock starts when the title is seen, so the time spent in waitForPages counts
        // towards the 350 ms. If that took 120 ms, 230 ms are still waited; if it took longer than
        // 350 ms, qMax makes the wait zero.
        QElapsedTimer shown;
        shown.start();
        QVERIFY(v.waitForPages());
        // Back with some 350 ms of the delay left: it runs out while the page slides away.
        QTest::qWait(int(qMax<qint64>(0, 350 - shown.elapsed())));
        // The top route tells who won: "assessment" means that the sheet has not opened yet.
        if (v.nav().topName() == QLatin1String("assessment")) {
            QVERIFY(v.m->inspector->tap("Back"));
            left = true;
        } else { // a slow machine: the sheet came first
            QVERIFY(v.closeInfoSheet());
            QVERIFY(v.tap("Back"));
            // The next attempt taps the row again, so it must start from the list just as the
            // first one did.
            QVERIFY(v.waitForTop("assessments"));
        }
    }
    QVERIFY(left);
    // A full second is longer than the sheet's 700 ms delay, so a sheet still due to open would be
    // among the routes by now.
    QTest::qWait(1000);
    QCOMPARE(v.routes(), QStringList{"assessments"});

    QVERIFY(v.tap("Single-Leg Balance"));
    QVERIFY(v.m->waitForText("SINGLE-LEG BALANCE", 8000));
    QVERIFY(v.waitForPages());
    // Now the other case: Info opens the sheet by hand while the timed opening is still pending.
    // After another second "assessment-info" must stand in the routes once, not twice.
    QVERIFY(v.m->inspector->tap("Info"));
    QVERIFY(v.waitForTop("assessment-info"));
    QTest::qWait(1000);
    QCOMPARE(v.routes(), (QStringList{"assessments", "assessment", "assessment-info"}));
}

void TestAssessmentUi::seriesBackAndForth()
{
    Visit v("series-user");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("0/7 complete", 8000));
    // The series is near the end of the list, so the list is scrolled before its row is tapped.
    // This is repeated after each return to the list.
    v.scrollListToEnd();
    // Leaving through the dialog drops the answers.
    QVERIFY(v.tap("Lower Body Series"));
    // An answer is given first so that there is something to lose. After Leave Anyway the series
    // opens at question 1 again without a Continue button, which shows that the answer is gone.
    QVERIFY(v.tap("Less than 5 cm"));
    QVERIFY(v.tap("Close"));
    QVERIFY(v.tap("Leave Anyway"));
    QVERIFY(v.waitForTop("assessments"));
    QCOMPARE(v.routes(), QStringList{"assessments"});
    v.scrollListToEnd();
    QVERIFY(v.tap("Lower Body Series"));
    QVERIFY(v.m->waitForText("QUESTION 1/3"));
    QVERIFY(!v.shows("Continue"));
    QVERIFY(v.tap("5 to 10 cm"));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("QUESTION 2/3"));
    QVERIFY(!v.shows("Continue"));
    QVERIFY(v.waitForItem("discreteSlider"));
    QVERIFY(v.drag("discreteSlider", 3.2));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("QUESTION 3/3"));
    QVERIFY(v.tap("Stays over the toes"));
    QVERIFY(v.m->waitForText("Complete"));

    // Back drops the answer of the question left; the earlier ones stay.
    QVERIFY(v.tap("Back"));
    QVERIFY(v.m->waitForText("QUESTION 2/3"));
    QVERIFY(v.m->waitForText("Continue")); // its answer is kept
    QVERIFY(v.tap("Back")); // and now question 2's answer goes
    QVERIFY(v.m->waitForText("QUESTION 1/3"));
    // Continue can be tapped at once because question 1 kept its answer. Question 2 then opens
    // without one, so its button has to disappear and the slider must be dragged again.
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("QUESTION 2/3"));
    QVERIFY(v.waitGone("Continue"));
    QVERIFY(v.waitForItem("discreteSlider"));
    QVERIFY(v.drag("discreteSlider", 3.2));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.m->waitForText("QUESTION 3/3"));
    // "Stays over the toes" was dropped by the first Back, so question 3 needs a new answer before
    // Complete comes up.
    QVERIFY(!v.shows("Complete"));

    // Close asks first; staying keeps everything.
    QVERIFY(v.tap("Close"));
    QVERIFY(v.m->waitForText("Leave without finishing?"));
    QVERIFY(v.tap("Stay and Finish"));
    QVERIFY(v.waitGone("Leave without finishing?"));
    QVERIFY(v.shows("QUESTION 3/3"));

    QVERIFY(v.tap("Wobbles a little"));
    QVERIFY(v.tap("Complete"));
    QVERIFY(v.waitForTop("assessment-series-complete"));
    QVERIFY(v.m->waitForText("LOWER BODY SERIES"));
    // A series stores one entry for each of its questions under that question's own id: "5 to 10
    // cm" is "2", the slider at 3.2 is "3" and "Wobbles a little" is "2". Only the answers held at
    // Complete count, not those dropped on the way.
    QCOMPARE(v.backend.storedAnswers(v.user), QStringLiteral(R"({"7":"2","8":"3","9":"2"})"));
    QVERIFY(v.tap("See All Assessments"));
    QVERIFY(v.waitForTop("assessments"));
    // Three stored answers still make one finished row in the list, and one submission in the
    // usage counter below.
    QVERIFY(v.m->waitForText("1/7 complete", 8000));
    v.scrollListToEnd();
    QTRY_VERIFY(v.rowComplete("Lower Body Series"));
    QCOMPARE(v.m->module->container().read(usageDataManagerProvider).assessmentsSubmitted(), 1);
}

void TestAssessmentUi::unknownAssessmentShowsTheErrorScreen()
{
    // The module starts directly on an assessment whose id leads to the error screen, so there is
    // no page underneath.
    Visit v("error-user", QSize(390, 844), "assessment", "\"assessmentId\":999");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("Something went wrong.", 8000));
    QVERIFY(v.tap("GO BACK")); // the first page: leaves the module
    // The host gets one report and one request to close. Both are polled, since they follow the
    // tap with a delay.
    QTRY_COMPARE(v.m->received.size(), 1);
    QTRY_COMPARE(v.m->ui->closes, 1);
}

void TestAssessmentUi::singleAssessmentThroughTheStdioHost()
{
    ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    // The host gets a folder of its own inside _cache, apart from the one the modules in this
    // process use.
    StdioHost host(_cache.filePath("host-cache"));
    QVERIFY(host.open(backend.keys("host-user", "assessment", "\"assessmentId\":5")));

    QVERIFY(host.tap("Full depth with an upright chest"));
    QVERIFY(host.tap("Confirm"));
    QVERIFY(host.waitFor("All Done"));
    // A timeout of 0 asks about this very moment, which is fair only because "All Done" has been
    // seen by then. Opened directly, the assessment has no list to offer, so the command has to
    // fail.
    QVERIFY(!host.run({{"command", "wait"}, {"text", "See All Assessments"}, {"timeout", 0}}));
    QCOMPARE(backend.storedAnswers("host-user"), QStringLiteral(R"({"5":"3"})"));
    // The report and the close request may come before the tap's own answer.
    QVERIFY(host.waitFor("All Done"));
    // The tap is sent without waiting for its answer, because the lines that come before the
    // answer are part of what is checked. They are all collected up to the exit.
    host.send(R"({"command": "tap", "text": "All Done"})");

    const QStringList lines = host.linesUntilExit();
    QVERIFY2(host.finished(), qPrintable(lines.join('\n')));
    // Gives an empty string when the report is followed by the close request, and otherwise a text
    // saying what is wrong. The tap's own answer may stand anywhere, so it is looked for
    // separately.
    const QString leaving = zafi::testing::notReportThenClose(lines, zafi::testing::usageReportLine(0, 1, 0, 0, 0));
    QVERIFY2(leaving.isEmpty(), qPrintable(leaving));
    QVERIFY(lines.contains(QStringLiteral(R"({"command":"tap","ok":true})")));
}

// The list's placeholder, held by a backend that never answers.
void TestAssessmentUi::loadingListScreenshots()
{
    test::TestHttpServer silent;
    silent.otherwise(test::TestReply::silent());
    for (const QSize size : {QSize(390, 844), QSize(375, 667)}) {
        OpenModule m(size);
        // The keys must be accepted even though this backend answers nothing, or the module would
        // never reach the placeholder.
        QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "assessments"})")
                                .arg(silent.baseUrl())));
        QVERIFY(m.waitForText("Back"));
        // Back is there from the start, while the page's title is not among the texts yet. This
        // tells the placeholder from the loaded list.
        QVERIFY(!m.inspector->texts().contains("Assessments"));
        m.screenshot("assessments-loading");
    }
}

void TestAssessmentUi::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

// Every screen of the feature, saved under screenshots/ for a look.
void TestAssessmentUi::screenshots()
{
    QFETCH(QSize, size);
    // The user is named after the height, "shots-844" or "shots-667", so the two rows do not share
    // answers and both can start from 0/7.
    Visit v(QStringLiteral("shots-%1").arg(size.height()), size);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("0/7 complete", 8000));
    QTest::qWait(300); // thumbnails
    v.m->screenshot("assessments-list");

    QVERIFY(v.tap("Overhead Reach"));
    QVERIFY(v.waitForTop("assessment-info"));
    QTest::qWait(800); // the sheet's video
    // At least one video frame must have been shown, or the picture would be taken before the
    // video is visible.
    QTRY_VERIFY(v.m->videoFramesShown() > 0);
    v.m->screenshot("assessment-info-sheet");
    QVERIFY(v.closeInfoSheet());
    v.m->screenshot("assessment-discrete-slider");
    QVERIFY(v.drag("discreteSlider", 3.2));
    QVERIFY(v.tap("Confirm"));
    QVERIFY(v.waitForTop("assessment-complete"));
    QVERIFY(v.m->waitForText("Continue", 8000));
    QTest::qWait(500);
    v.m->screenshot("assessment-complete-dialog");

    QVERIFY(v.tap("Continue")); // Shoulder Reach Behind: multiple choice under a video
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.tap("Lower back"));
    QTest::qWait(500);
    v.m->screenshot("assessment-multiple-choice-video");
    // Back leaves a single assessment at once, even with an option chosen but not confirmed. Only
    // the series, closed further down, asks first.
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("assessments"));

    QVERIFY(v.tap("Neck Rotation"));
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.tap("About 60 degrees"));
    QTest::qWait(400);
    v.m->screenshot("assessment-dropdown");
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("assessments"));

    QVERIFY(v.tap("Single-Leg Balance"));
    QVERIFY(v.closeInfoSheet());
    QVERIFY(v.waitForItem("videoSlider", 10000));
    QVERIFY(v.drag("videoSlider", 2.4));
    QTest::qWait(400);
    v.m->screenshot("assessment-video-slider");
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("assessments"));

    QVERIFY(v.tap("Deep Squat"));
    // No sheet has to be closed here: Deep Squat has no video, and so no info sheet.
    QVERIFY(v.tap("Thighs parallel, heels down"));
    v.m->screenshot("assessment-multiple-choice");
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("assessments"));

    v.scrollListToEnd();
    QVERIFY(v.tap("Lower Body Series"));
    QVERIFY(v.tap("5 to 10 cm"));
    v.m->screenshot("assessment-series-question");
    QVERIFY(v.tap("Close"));
    QVERIFY(v.m->waitForText("Leave without finishing?"));
    v.m->screenshot("assessment-series-leave-dialog");
    QVERIFY(v.tap("Stay and Finish"));
    QVERIFY(v.tap("Continue"));
    // Any answer will do to bring up Continue, as nothing stored is checked in this test.
    QVERIFY(v.drag("discreteSlider", 2.2));
    QVERIFY(v.tap("Continue"));
    QVERIFY(v.tap("Caves inward"));
    QVERIFY(v.tap("Complete"));
    QVERIFY(v.waitForTop("assessment-series-complete"));
    QTest::qWait(400);
    v.m->screenshot("assessment-series-complete-dialog");
}

// The pages are Qt Quick items in a window, so the test needs an application object with GUI
// support.
QTEST_MAIN(TestAssessmentUi)
