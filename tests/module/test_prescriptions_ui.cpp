// The prescriptions as a user goes through them: the real module offscreen against the reference
// backend and its demo media, the list after answering assessments, the player and its preview.
#include "test_prescriptions_ui.h"

#include <QAccessible>
#include <QDir>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTest>

#include "tests/components/fake_audio_player.h"
#include "tests/module/reference_visit.h"
#include "tests/module/test_assessment_backend_process.h"
#include "tests/support/fake_clock.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/session_bus_clients.h"
#include "tests/support/stdio_host.h"
#include "tests/support/test_http_server.h"
#include "tests/support/ui_fixture.h"
#include "zafi_components/src/common_widgets/audio_settings/audio_settings_kind.h"
#include "zafi_components/src/common_widgets/media/media_cache.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/services/platform_providers.h"

using namespace zafi;
using zafi::test::ReferenceBackend;
using zafi::testing::OpenModule;

namespace {

// Neck rotation 1 on both sides and deep squat 1: neck (Chin Tucks, Neck Side Stretch, Neck
// Circles without a picture), hips (90/90 Hip Switch, Hip Flexor Stretch), knees (Bodyweight
// Squat) and ankles (Ankle Rocks, Ankle Circles of 6 s).
const json::object kNeckAndSquat{{"3", json::object{{"left_value", "1"}, {"right_value", "1"}}}, {"5", "1"}};

// A user of the module on the reference backend, with answers submitted before the module opens.
struct Visit : test::Visit {
    // Count-downs run on this clock: time moves only when the test says so.
    std::shared_ptr<test::FakeClock> clock = std::make_shared<test::FakeClock>();

    explicit Visit(const QString& userId, const json::object& answers, QSize size = QSize(390, 844),
                   const QString& startingPage = "prescriptions", std::vector<state::Override> extraOverrides = {})
        : test::Visit(userId, size, QString())
    {
        if (!backend.started() || (!answers.empty() && !backend.submitAnswers(user, answers)))
            return;
        overrides = std::move(extraOverrides);
        overrides.push_back(clockProvider.overrideWithValue(clock));
        open(backend.keys(user, startingPage));
    }
    // Moves the count-downs' time on, then lets the views follow.
    void advance(std::chrono::milliseconds by)
    {
        clock->advance(by);
        QTest::qWait(30);
    }
    QString countDown()
    {
        QQuickItem* text = m->item(QStringLiteral("timedExerciseCountDown"));
        return text ? text->property("text").toString() : QString();
    }
    bool waitForCountDown(const QString& value, int timeoutMs = 8000)
    {
        return QTest::qWaitFor([&] { return countDown() == value; }, timeoutMs);
    }
    // The player at the top: its exercise id and position.
    QVariantMap playerArguments() { return nav().top() ? nav().top()->arguments : QVariantMap(); }
    // Opens the player from a tile of the list (scrolling to it) and waits for its count-down to
    // run: the video is ready.
    bool openFromList(const QString& title)
    {
        if (!waitForTop(QStringLiteral("prescriptions")) || !m->waitForText(QStringLiteral("NECK"), 8000))
            return false;
        if (!scrollTo(title)) {
            qWarning() << "no tile" << title << "in" << m->inspector->texts();
            return false;
        }
        if (!tap(title) || !waitForTop(QStringLiteral("prescription")))
            return false;
        return m->waitForText(QStringLiteral("Pause"), 10000) && m->waitForPages();
    }
    // Scrolls the player down to its controls (below the fold on small screens).
    void scrollToControls()
    {
        if (QQuickItem* scroller = m->item(QStringLiteral("prescriptionScroller"))) {
            const qreal maxY = scroller->property("contentHeight").toReal() - scroller->height();
            scroller->setProperty("contentY", qMax<qreal>(0, maxY));
            QTest::qWait(50);
        }
    }
    bool doubleTap(const QString& objectName)
    {
        if (!m->waitForPages())
            return false;
        QQuickItem* button = m->item(objectName);
        if (!button)
            return false;
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseDClick(m->module->view(), Qt::LeftButton, Qt::NoModifier, centre);
        return true;
    }
    // Scrolls the list so that this text shows.
    bool scrollTo(const QString& text) { return scrollUntilShown(QStringLiteral("prescriptionsList"), text); }
};

} // namespace

void TestPrescriptionsUi::initTestCase()
{
    QVERIFY(_cache.isValid());
    MediaCache::setDefaultDirectory(_cache.filePath("media-cache"));
}

void TestPrescriptionsUi::listAfterAnsweringAssessments()
{
    // The road of a user: the directory first, then its prescriptions card.
    Visit v("list-user", kNeckAndSquat, QSize(390, 844), "directory");
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.tap("Prescriptions card"));
    QVERIFY(v.waitForTop("prescriptions"));
    QVERIFY(v.m->waitForText("NECK", 8000));
    QVERIFY(v.shows("Prescriptions"));
    QVERIFY(v.shows("Assessment-driven exercises curated for you. Try each one for a minute, or more!"));
    QVERIFY(v.m->waitForText("Chin Tucks"));
    QVERIFY(v.m->waitForText("No image found")); // Neck Circles has no picture
    QVERIFY(!v.shows("You won't have any prescriptions\u2026 yet!"));
    for (const char* label : {"HIPS", "KNEES", "ANKLES"})
        QVERIFY2(v.scrollTo(label), label);
    QVERIFY(v.scrollTo("90/90 Hip Switch"));

    // The fourth tile is the first of the second row: running positions go on across segments.
    QVERIFY(v.tap("90/90 Hip Switch"));
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(*v.nav().top(), PrescriptionPage::route(110, 3));
    QCOMPARE(v.routes(), (QStringList{"directory", "prescriptions", "prescription"}));
}

// Nothing prescribed yet: the header and the message, and Back on the first page leaves.
void TestPrescriptionsUi::emptyListLeavesTheModule()
{
    Visit v("empty-user", {});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("You won't have any prescriptions\u2026 yet!", 8000));
    QVERIFY(v.shows("Complete your assessments to get exercises prescribed for you."));
    QVERIFY(v.shows("Prescriptions"));
    QVERIFY(!v.shows("Something went wrong."));
    QVERIFY(v.tap("Back"));
    QTRY_COMPARE(v.m->ui->closes, 1);
    QCOMPARE(v.m->received.size(), 1);
}

void TestPrescriptionsUi::failedListShowsTheErrorScreen()
{
    test::TestHttpServer failing;
    failing.otherwise(test::TestReply::json(500, R"({"error": "down"})"));
    OpenModule m;
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "prescriptions"})")
                            .arg(failing.baseUrl())));
    QVERIFY(m.waitForText("Something went wrong.", 8000));
    QVERIFY(!m.inspector->texts().contains("Prescriptions"));
    QVERIFY(m.tapSettled("GO BACK"));
    QTRY_COMPARE(m.ui->closes, 1);
}

// The count-down runs from the exercise's length once its video is ready; at its end the preview
// of the next prescription counts 5 s and then opens it in place of the player.
void TestPrescriptionsUi::playerCountsDownToThePreview()
{
    Visit v("player-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Ankle Circles"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(124, 6).arguments);
    QVERIFY(v.shows("PRESCRIPTION"));
    QCOMPARE(v.countDown(), QStringLiteral("0:06")); // started, first value on the next tick
    v.advance(std::chrono::milliseconds(0));
    QCOMPARE(v.countDown(), QStringLiteral("0:05"));
    v.advance(std::chrono::milliseconds(1000));
    QCOMPARE(v.countDown(), QStringLiteral("0:04"));
    v.advance(std::chrono::milliseconds(4999));
    QCOMPARE(v.countDown(), QStringLiteral("0:00"));
    QVERIFY(!v.shows("NEXT PRESCRIPTION"));
    v.advance(std::chrono::milliseconds(1));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForText("NEXT PRESCRIPTION"));
    QVERIFY(v.shows("GET READY"));
    QVERIFY(v.shows("Bodyweight Squat")); // the next position, in the last segment
    v.advance(std::chrono::milliseconds(0));
    QVERIFY(v.m->waitForText("0:04"));

    // Left alone, it opens the next exercise in place of the player.
    v.advance(std::chrono::milliseconds(5000));
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(111, 7).arguments);
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription"}));
    QVERIFY(v.m->waitForText("Pause", 10000));
    v.advance(std::chrono::milliseconds(0));
    QVERIFY(v.waitForCountDown("0:39"));
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("prescriptions"));
}

// Forward wraps from the last exercise to the first; a double tap on Previous opens the one
// before, in place of the player, and does nothing on the first.
void TestPrescriptionsUi::forwardWrapAndPreviousDoubleTap()
{
    Visit v("wrap-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Bodyweight Squat"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(111, 7).arguments);

    QVERIFY(v.tap("Next"));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForText("Chin Tucks"));
    QVERIFY(v.m->waitForItem("previewNext"));
    QTest::mouseClick(v.m->module->view(), Qt::LeftButton, Qt::NoModifier,
                      v.m->item("previewNext")->mapToScene(QPointF(17, 17)).toPoint());
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(101, 0).arguments);
    QVERIFY(v.m->waitForText("Pause", 10000));

    // The first one has nothing before it.
    QVERIFY(v.doubleTap("previousButton"));
    QTest::qWait(500);
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(101, 0).arguments);
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription"}));

    QVERIFY(v.tap("Next"));
    QVERIFY(v.m->waitForItem("previewNext"));
    QVERIFY(v.m->waitForText("Neck Side Stretch"));
    QTest::mouseClick(v.m->module->view(), Qt::LeftButton, Qt::NoModifier,
                      v.m->item("previewNext")->mapToScene(QPointF(17, 17)).toPoint());
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(102, 1).arguments);
    QVERIFY(v.m->waitForPages());
    QVERIFY(v.m->waitForText("Pause", 10000));
    QVERIFY(v.doubleTap("previousButton"));
    QTRY_COMPARE(v.playerArguments(), PrescriptionPage::route(101, 0).arguments);
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription"}));
    QVERIFY(v.m->waitForText("Chin Tucks"));
    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("prescriptions"));
}

namespace {
// The accessible node of the player's Previous button (its tap area).
QAccessibleActionInterface* previousActions(OpenModule& m)
{
    QQuickItem* button = m.item(QStringLiteral("previousButton"));
    if (!button)
        return nullptr;
    for (QQuickItem* child : button->childItems())
        if (child->inherits("QQuickMouseArea"))
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(child))
                return node->actionInterface();
    return nullptr;
}
} // namespace

// A screen reader's press and Space are single taps (a restart): going back one exercise has the
// accessible action "previous exercise" and Shift+Left, with the double tap's rules.
void TestPrescriptionsUi::previousWithoutADoubleTap()
{
    Visit v("previous-keys-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Neck Circles"));
    QCOMPARE(v.playerArguments().value("index").toInt(), 2);

    QAccessibleActionInterface* actions = previousActions(*v.m);
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains("previous exercise"));
    actions->doAction(QStringLiteral("previous exercise"));
    QTRY_COMPARE(v.playerArguments(), PrescriptionPage::route(102, 1).arguments);
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription"}));
    QVERIFY(v.m->waitForPages());
    QVERIFY(v.m->waitForText("Pause", 10000));

    // Under the preview the player's key is off: it does not go back from behind it.
    QVERIFY(v.tap("Next"));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForItem("previewBack"));
    QVERIFY(v.m->waitForPages());
    QTest::keyClick(v.m->module->view(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::qWait(300);
    QCOMPARE(v.nav().topName(), QStringLiteral("prescription-preview"));
    QTest::mouseClick(v.m->module->view(), Qt::LeftButton, Qt::NoModifier,
                      v.m->item("previewBack")->mapToScene(QPointF(17, 17)).toPoint());
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(102, 1).arguments);

    QTest::keyClick(v.m->module->view(), Qt::Key_Left, Qt::ShiftModifier);
    QTRY_COMPARE(v.playerArguments(), PrescriptionPage::route(101, 0).arguments);
    QVERIFY(v.m->waitForPages());
    QVERIFY(v.m->waitForText("Pause", 10000));

    // The first has nothing before it: no action, and the key does nothing.
    actions = previousActions(*v.m);
    QVERIFY(actions);
    QVERIFY(!actions->actionNames().contains("previous exercise"));
    QTest::keyClick(v.m->module->view(), Qt::Key_Left, Qt::ShiftModifier);
    QTest::qWait(400);
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(101, 0).arguments);
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription"}));
}

// A preview closed with its back arrow never navigates; play at 0:00 ends again at once and
// brings it back.
void TestPrescriptionsUi::closedPreviewNeverNavigates()
{
    Visit v("closed-preview-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Ankle Circles"));
    v.advance(std::chrono::milliseconds(0));
    v.advance(std::chrono::milliseconds(6000));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForItem("previewBack"));
    QVERIFY(v.m->waitForPages());
    QTest::mouseClick(v.m->module->view(), Qt::LeftButton, Qt::NoModifier,
                      v.m->item("previewBack")->mapToScene(QPointF(17, 17)).toPoint());
    QVERIFY(v.waitForTop("prescription"));
    v.advance(std::chrono::milliseconds(10000));
    QTest::qWait(200);
    QCOMPARE(v.nav().topName(), QStringLiteral("prescription"));
    QCOMPARE(v.playerArguments(), PrescriptionPage::route(124, 6).arguments);
    QCOMPARE(v.countDown(), QStringLiteral("0:00"));

    QVERIFY(v.tap("Play"));
    v.advance(std::chrono::milliseconds(0));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForText("Bodyweight Squat"));
}

namespace {
// A pixel of the window under `item`'s point (x, y).
QRgb pixelAt(const QImage& window, QQuickItem* item, qreal x, qreal y)
{
    const QPoint p = item->mapToScene(QPointF(x, y)).toPoint();
    return window.pixel(p);
}
int colourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}
// Saves `item`'s box (and `margin` around it) of the window, magnified, with the screenshots.
void saveMagnified(const QImage& window, QQuickItem* item, int margin, const QString& name)
{
    const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    const QImage part = window.copy(box.adjusted(-margin, -margin, margin, margin));
    const QString dir = qEnvironmentVariable("ZAFI_BINARY_DIR", QDir::currentPath()) + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    part.scaled(part.size() * 4).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
} // namespace

// The preview plays the next exercise's video from the start, in a box whose shadow is whole,
// and its count-down stays on one line from 0:05 to 0:00, so nothing below it moves.
void TestPrescriptionsUi::previewPlaysTheNextVideoOnASteadyLayout()
{
    Visit v("preview-video-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Ankle Circles"));
    QVERIFY(v.tap("Next"));
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForText("Bodyweight Squat"));
    QVERIFY(v.m->waitForPages());
    QQuickItem* preview = v.m->item("prescriptionPreview");
    QQuickItem* seconds = v.m->item("previewCountDown");
    QQuickItem* name = v.m->item("previewName");
    QVERIFY(preview && seconds && name);
    QTRY_VERIFY_WITH_TIMEOUT(v.m->videoFramesShown(preview) > 0, 10000);

    const qreal nameY = name->mapToScene(QPointF(0, 0)).y();
    const qreal secondsHeight = seconds->height();
    for (int s = 5; s >= 0; --s) {
        const QString text = QStringLiteral("0:0%1").arg(s);
        QTRY_COMPARE(seconds->property("text").toString(), text);
        QCOMPARE(seconds->property("lineCount").toInt(), 1);
        QCOMPARE(seconds->height(), secondsHeight);
        QCOMPARE(name->mapToScene(QPointF(0, 0)).y(), nameY);
        v.m->screenshot(QStringLiteral("prescription-preview-0-0%1").arg(s));
        if (s > 0) // not past 0:00: at 5 s the next exercise opens
            v.advance(std::chrono::milliseconds(s == 5 ? 0 : 1000));
    }

    // The video box's drop shadow is not cut off at its edges.
    QQuickItem* box = v.m->item("previewVideoBox");
    QVERIFY(box);
    const QImage window = v.m->module->view()->grabWindow();
    const QRgb page = pixelAt(window, box, -30, box->height() / 2);
    const QRgb shadow = pixelAt(window, box, box->width() + 1, box->height() / 2);
    QVERIFY2(qGray(shadow) + 4 < qGray(page),
             qPrintable(QStringLiteral("shadow %1, page %2").arg(qGray(shadow)).arg(qGray(page))));
    saveMagnified(window, box, 12, QStringLiteral("prescription-preview-video-box"));
}

// A tile's picture covers its 150 box with round corners: the corner shows the sheet, the edge
// between the corners the picture.
void TestPrescriptionsUi::tilePicturesHaveRoundCorners()
{
    Visit v("tile-corners-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.m->waitForText("Chin Tucks", 8000));
    QQuickItem* tile = v.m->item("prescribedExercisePicture");
    QVERIFY(tile);
    QCOMPARE(tile->size(), QSizeF(150, 150));
    QImage window;
    QTRY_VERIFY_WITH_TIMEOUT(
        (window = v.m->module->view()->grabWindow(), colourDistance(pixelAt(window, tile, 75, 20), qRgb(255, 255, 255)) > 60),
        8000); // the picture is in
    const QRgb picture = pixelAt(window, tile, 75, 20);
    for (const QPointF corner : {QPointF(1, 1), QPointF(148, 1), QPointF(1, 148), QPointF(148, 148)})
        QVERIFY2(colourDistance(pixelAt(window, tile, corner.x(), corner.y()), picture) > 60,
                 qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
    for (const QPointF edge : {QPointF(75, 1), QPointF(1, 75), QPointF(148, 75), QPointF(75, 148)})
        QVERIFY2(colourDistance(pixelAt(window, tile, edge.x(), edge.y()), picture) < 20,
                 qPrintable(QStringLiteral("edge %1,%2").arg(edge.x()).arg(edge.y())));
    saveMagnified(window, tile, 8, QStringLiteral("prescriptions-tile-corners"));
}

// The info button swaps count-down and controls for the instructions (and pauses the
// count-down); the clock button brings them back and resumes it.
void TestPrescriptionsUi::instructionsCrossFade()
{
    Visit v("cues-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Chin Tucks"));
    v.advance(std::chrono::milliseconds(0));
    QCOMPARE(v.countDown(), QStringLiteral("0:29"));
    QVERIFY(!v.shows("Draw your chin straight back"));

    QVERIFY(v.tap("Show the instructions"));
    QVERIFY(v.m->waitForText("Draw your chin straight back"));
    QVERIFY(v.shows("Sit or stand tall"));
    QVERIFY(v.m->waitForText("Show the count-down"));
    QTRY_VERIFY(!v.shows("Pause") && !v.shows("Play")); // the controls have faded out
    QCOMPARE(v.countDown(), QString()); // and the count-down is gone
    v.advance(std::chrono::milliseconds(3000)); // paused meanwhile
    QVERIFY(v.tap("Show the count-down"));
    QVERIFY(v.waitForCountDown("0:29"));
    QTRY_VERIFY(!v.shows("Draw your chin straight back"));
    QVERIFY(v.shows("Pause"));
    v.advance(std::chrono::milliseconds(0));
    v.advance(std::chrono::milliseconds(1000));
    QVERIFY(v.waitForCountDown("0:28"));
}

// The sound button pauses and opens the prescriptions' audio settings; what is switched there
// reaches the player's playlist when the dialog closes (confirm or close): name and tips are
// said again as they now are, and the timing cues follow the switch.
void TestPrescriptionsUi::soundDialogTogglesReachThePlaylist()
{
    auto audios = std::make_shared<test::FakeAudioPlayerFactory>();
    Visit v("sound-user", kNeckAndSquat, QSize(390, 844), "prescriptions",
            {audioPlayerFactoryProvider.overrideWithValue(std::shared_ptr<AudioPlayerFactory>(audios))});
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Chin Tucks"));
    v.advance(std::chrono::milliseconds(0));
    QCOMPARE(v.countDown(), QStringLiteral("0:29"));
    test::FakeAudioPlayer& audio = *audios->made.last();
    const QList<AudioItem> spoken = audio.items(); // the exercise's name, then its form tips
    QCOMPARE(spoken.size(), 2);
    QVERIFY(spoken.at(0).recording.path().endsWith("/chin-tucks-name.mp3"));
    QVERIFY(spoken.at(1).recording.path().endsWith("/chin-tucks-tips.mp3"));
    QVERIFY(audio.isPlaying());
    const auto fullSeconds = [&](int n) {
        for (int i = 0; i < n; ++i)
            v.advance(std::chrono::milliseconds(1000));
    };

    QVERIFY(v.tap("Audio settings"));
    QVERIFY(v.m->waitForText("Audio Settings"));
    QVERIFY(v.shows("Select the types of audio you'd like to hear during each exercise."));
    QVERIFY(!audio.isPlaying());
    QQuickItem* controls = v.m->item(QStringLiteral("timedExercisePlayerControls"));
    QVERIFY(controls && !controls->property("isPlaying").toBool()); // paused under the dialog
    QVERIFY(v.tap("Exercise Name"));
    QVERIFY(v.tap("Timing Cues"));
    QVERIFY(v.tap("CONFIRM"));
    QVERIFY(v.waitForTop("prescription"));
    QTRY_VERIFY(audio.isPlaying());
    QCOMPARE(audio.items(), QList<AudioItem>{spoken.at(1)}); // the tips only, from the start
    QCOMPARE(audio.currentIndex(), 0);
    fullSeconds(20); // past half-way (15) and the countdown (3): no cue
    QCOMPARE(audio.items(), QList<AudioItem>{spoken.at(1)});
    QVERIFY(!v.shows("0:29"));

    // Back on through the dialog's close button: the next cue is said.
    QVERIFY(v.tap("Audio settings"));
    QVERIFY(v.m->waitForText("Audio Settings"));
    QVERIFY(v.tap("Timing Cues"));
    QVERIFY(v.tap("Close"));
    QVERIFY(v.waitForTop("prescription"));
    QTRY_VERIFY(audio.isPlaying());
    QCOMPARE(audio.items(), QList<AudioItem>{spoken.at(1)});
    fullSeconds(10);
    QCOMPARE(audio.items(), (QList<AudioItem>{spoken.at(1), TimedExercise::kCountdownSound}));
    // The workouts' set was never touched.
    QVERIFY(readAudioSettings(v.m->module->container(), AudioSettingsKind::Workouts).audioName);
}

// An exercise whose video cannot be fetched: the spinner stays and nothing starts by itself;
// a play tap still starts the count-down.
void TestPrescriptionsUi::unplayableVideoWaitsForPlay()
{
    test::TestHttpServer server;
    const QString missing = server.baseUrl() + QStringLiteral("/media/missing.mp4");
    const json::object exercise{
        {"id", 7},
        {"name", "Broken Video"},
        {"is_bilateral", false},
        {"recommended_duration", 6},
        {"exercise_video", toJsonString(missing)},
        {"exercise_image", ""},
        {"exercise_cues", json::array{json::object{{"id", 1}, {"exercise_id", 7}, {"label", "Breathe"}}}}};
    const json::object list{
        {"result",
         json::array{json::object{
             {"body_segment_id", 1}, {"status", "RED"}, {"label", "Neck"}, {"prescribed_execises", json::array{exercise}}}}}};
    server.on("GET", "/api/v1/body_segments/body_segment_exercises",
              test::TestReply::json(200, QByteArray::fromStdString(json::serialize(list))));
    server.on("GET", "/api/v1/partner_exercises/7",
              test::TestReply::json(200, QByteArray::fromStdString(json::serialize(json::object{{"result", exercise}}))));
    server.on("GET", "/media/missing.mp4", test::TestReply::json(404, "{}"));

    auto clock = std::make_shared<test::FakeClock>();
    OpenModule m(QSize(390, 844), {clockProvider.overrideWithValue(clock)});
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "prescriptions"})")
                            .arg(server.baseUrl())));
    QVERIFY(m.tapSettled("Broken Video"));
    QVERIFY(m.waitForItem("prescriptionVideoLoading"));
    QVERIFY(m.waitForText("0:06"));
    QTest::qWait(1500); // the video's request has failed by now
    clock->advance(std::chrono::seconds(2));
    QTest::qWait(50);
    QVERIFY(m.item("prescriptionVideoLoading"));
    QVERIFY(m.inspector->texts().contains("0:06"));
    QVERIFY(m.inspector->texts().contains("Play"));

    QVERIFY(m.tapSettled("Play"));
    clock->advance(std::chrono::milliseconds(0));
    QVERIFY(m.waitForText("0:05"));
    QVERIFY(m.inspector->texts().contains("Pause"));
    QVERIFY(m.item("prescriptionVideoLoading"));
    m.screenshot("prescription-video-unavailable");
}

// A host opens the module on the list, the user plays the 6 s exercise to its end and leaves
// from the preview with Back, Back and Back: one report, then the close request.
void TestPrescriptionsUi::exerciseThroughTheStdioHost()
{
    ReferenceBackend backend;
    QVERIFY2(backend.started(), qPrintable(backend.errors()));
    QVERIFY(backend.submitAnswers("host-user", kNeckAndSquat));
    testing::StdioHost host(_cache.filePath("host-cache"));
    QVERIFY(host.open(backend.keys("host-user", "prescriptions")));

    QVERIFY(host.waitFor("ANKLES"));
    QVERIFY(host.tap("Ankle Circles"));
    QVERIFY(host.waitFor("PRESCRIPTION"));
    QVERIFY(host.run({{"command", "wait"}, {"text", "0:00"}, {"timeout", 20000}}));
    QVERIFY(host.waitFor("NEXT PRESCRIPTION"));
    QVERIFY(host.waitFor("Bodyweight Squat"));
    QVERIFY(host.tap("Back")); // closes the preview, within its 5 s
    QVERIFY(host.run({{"command", "wait"}, {"text", "Pause"}, {"timeout", 0}}) == false);
    QVERIFY(host.waitFor("Play")); // the player, at its end
    QVERIFY(host.tap("Back")); // to the list
    QVERIFY(host.waitFor("Assessment-driven exercises curated for you. Try each one for a minute, or more!"));
    host.send(R"({"command": "tap", "text": "Back"})"); // the first page: leaves the module

    const QStringList lines = host.linesUntilExit();
    QVERIFY2(host.finished(), qPrintable(lines.join('\n')));
    const QString leaving = testing::notReportThenClose(lines, testing::usageReportLine(0, 0, 0, 0, 0));
    QVERIFY2(leaving.isEmpty(), qPrintable(leaving));
}

// Through a real session bus: playerctl reads the player from the system's media controls and
// presses its buttons, and a screen saver service counts the inhibits while the count-down
// runs; Back withdraws both.
void TestPrescriptionsUi::systemMediaControlsAndScreenWake()
{
    if (QStandardPaths::findExecutable("playerctl").isEmpty())
        QSKIP("playerctl is not installed (Debian package playerctl)");
    test::PrivateSessionBus bus;
    if (!bus.start())
        QSKIP(qPrintable(bus.error()));
    test::ScreenSaverStub saver;
    QVERIFY2(saver.start(bus.address()), qPrintable(saver.error));
    using test::playerctl;

    Visit v("media-controls-user", kNeckAndSquat);
    QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
    QVERIFY(v.openFromList("Ankle Circles"));
    v.advance(std::chrono::milliseconds(1000));
    QCOMPARE(v.countDown(), QStringLiteral("0:04"));
    QCOMPARE(playerctl({"metadata", "--format", "{{title}}|{{artist}}|{{mpris:length}}"}),
             QStringLiteral("Ankle Circles|Prescription|6000000"));
    QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));
    QCOMPARE(qRound(playerctl({"position"}).toDouble()), 2); // 6 s less the 4 shown
    QTRY_COMPARE(saver.held(), 1);

    playerctl({"play-pause"});
    QVERIFY(v.m->waitForText("Play"));
    QCOMPARE(playerctl({"status"}), QStringLiteral("Paused"));
    QTRY_COMPARE(saver.held(), 0);
    playerctl({"play"});
    QVERIFY(v.m->waitForText("Pause"));
    QTRY_COMPARE(saver.held(), 1);

    // In the background the count-down and the media controls go on; the screen is let go.
    const std::shared_ptr<AppLifecycle> lifecycle = v.m->module->container().read(appLifecycleProvider);
    lifecycle->setPaused(true);
    QTRY_COMPARE(saver.held(), 0);
    QCOMPARE(playerctl({"status"}), QStringLiteral("Playing"));
    lifecycle->setPaused(false);
    QTRY_COMPARE(saver.held(), 1);

    // Previous is the previous exercise, in place of this one.
    playerctl({"previous"});
    QTRY_COMPARE(v.playerArguments().value("index").toInt(), 5);
    QVERIFY(v.m->waitForText("Pause", 10000));
    QTRY_COMPARE(playerctl({"metadata", "title"}), QStringLiteral("Ankle Rocks"));

    // Next shows the preview, which covers the player: its buttons, and so the media
    // controls, do nothing under it.
    playerctl({"next"});
    QVERIFY(v.waitForTop("prescription-preview"));
    QVERIFY(v.m->waitForItem("previewBack"));
    QVERIFY(v.m->waitForPages());
    QTRY_COMPARE(saver.held(), 0);
    playerctl({"previous"});
    playerctl({"play-pause"});
    QTest::qWait(300);
    QCOMPARE(v.nav().topName(), QStringLiteral("prescription-preview"));
    QCOMPARE(v.routes(), (QStringList{"prescriptions", "prescription", "prescription-preview"}));
    QTest::mouseClick(v.m->module->view(), Qt::LeftButton, Qt::NoModifier,
                      v.m->item("previewBack")->mapToScene(QPointF(17, 17)).toPoint());
    QVERIFY(v.waitForTop("prescription"));
    QCOMPARE(v.playerArguments().value("index").toInt(), 5);

    QVERIFY(v.tap("Back"));
    QVERIFY(v.waitForTop("prescriptions"));
    QTRY_COMPARE(playerctl({"--list-all"}), QString());
    QCOMPARE(saver.held(), 0);
    QCOMPARE(saver.counts().value(4), 0); // no release of a cookie it did not hold
}

void TestPrescriptionsUi::listScreenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestPrescriptionsUi::listScreenshots()
{
    QFETCH(QSize, size);
    {
        Visit v(QStringLiteral("shots-%1").arg(size.height()), kNeckAndSquat, size);
        QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
        QVERIFY(v.m->waitForText("NECK", 8000));
        QTest::qWait(400); // pictures
        v.m->screenshot("prescriptions-list");
    }
    {
        Visit v(QStringLiteral("empty-shots-%1").arg(size.height()), {}, size);
        QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
        QVERIFY(v.m->waitForText("You won't have any prescriptions\u2026 yet!", 8000));
        v.m->screenshot("prescriptions-empty");
    }
    // A list that takes its time (a held request would keep the server 30 s at its end).
    test::TestHttpServer slow;
    test::TestReply late = test::TestReply::json(200, R"({"result": []})");
    late.delay = std::chrono::milliseconds(2500);
    slow.otherwise(late);
    OpenModule m(size);
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "prescriptions"})")
                            .arg(slow.baseUrl())));
    QVERIFY(m.waitForItem("prescriptionsLoading"));
    QVERIFY(!m.inspector->texts().contains("Prescriptions"));
    m.screenshot("prescriptions-loading");
}

void TestPrescriptionsUi::playerScreenshots_data()
{
    listScreenshots_data();
}

void TestPrescriptionsUi::playerScreenshots()
{
    QFETCH(QSize, size);
    {
        Visit v(QStringLiteral("player-shots-%1").arg(size.height()), kNeckAndSquat, size);
        QVERIFY2(v.ready(), qPrintable(v.backend.errors()));
        QVERIFY(v.openFromList("Chin Tucks"));
        v.advance(std::chrono::milliseconds(0));
        QTest::qWait(500); // frames
        QTRY_VERIFY(v.m->videoFramesShown() > 0);
        v.m->screenshot("prescription-player");
        QVERIFY(v.tap("Show the instructions"));
        QTest::qWait(600); // the cross-fade
        v.m->screenshot("prescription-instructions");
        QVERIFY(v.tap("Show the count-down"));
        QTest::qWait(600);
        QVERIFY(v.tap("Audio settings"));
        QVERIFY(v.m->waitForText("CONFIRM"));
        v.m->screenshot("prescription-sound-dialog");
        QVERIFY(v.tap("CONFIRM"));
        QVERIFY(v.waitForTop("prescription"));
        v.scrollToControls();
        QVERIFY(v.tap("Next"));
        QVERIFY(v.m->waitForText("NEXT PRESCRIPTION"));
        QTest::qWait(2000); // the next exercise's video
        v.m->screenshot("prescription-preview");
    }
    // The exercise on its way.
    test::TestHttpServer slow;
    test::TestReply late = test::TestReply::json(404, "{}");
    late.delay = std::chrono::milliseconds(2500);
    slow.otherwise(late);
    OpenModule m(size);
    QVERIFY(m.getResult(QStringLiteral(R"({"apiBaseUrl": "%1", "apiKey": "k", "userId": "u", "startingPage": "directory"})")
                            .arg(slow.baseUrl())));
    m.module->navigator()->push(PrescriptionPage::route(5, 0));
    QVERIFY(m.waitForItem("prescriptionLoading"));
    m.screenshot("prescription-loading");
    QVERIFY(m.waitForText("Something went wrong.", 8000)); // the backend knows no exercise 5
}

QTEST_MAIN(TestPrescriptionsUi)
