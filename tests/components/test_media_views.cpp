// The media views in QML, offscreen, on real clips and images from a loopback server.
#include "test_media_views.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

#include "media_test_support.h"
#include "media_view_harness.h"
#include "zafi_components/src/common_widgets/media/cached_image_provider.h"
#include "zafi_components/src/common_widgets/media/cached_video_player_widget_model.h"
#include "zafi_components/src/common_widgets/media/zafi_video_player_model.h"

// Pulls the statically linked Zafi QML plugin into this executable; without a reference to it the
// linker may drop it and the scenes could not load the module's types.
Q_IMPORT_QML_PLUGIN(ZafiPlugin)

using namespace zafi;
using zafi::test::MediaViewHarness;
using zafi::test::TestReply;

namespace {

// Draws a 120 by 80 picture in two colours and returns it as PNG. A new QImage has uninitialised
// pixels, but the two fills, x 0 to 59 and x 60 to 119, cover them all.
QByteArray pngBytes()
{
    QImage image(120, 80, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, 60, 80, QColor(220, 30, 40));
    painter.fillRect(60, 0, 60, 80, QColor(30, 80, 220));
    // Painting has to end before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Registers the media routes; call it before showing a scene, since loading starts with the scene.
// The /missing paths used by the tests are left out on purpose, so requests for them fail.
void serveMedia(MediaViewHarness& h)
{
    h.server.on("GET", "/clip.mp4", TestReply::text(200, zafi::test::clipBytes(), "video/mp4"));
    h.server.on("GET", "/image.png", TestReply::text(200, pngBytes(), "image/png"));
    h.server.on("GET", "/silent.mp4", TestReply::silent());
    h.server.on("GET", "/streamed.png", TestReply::closeDelimited(pngBytes(), "image/png"));
}

// The media cache's image provider, noting the size of every picture asked of it.
class SizeNotingProvider : public CachedImageProvider {
public:
    using CachedImageProvider::CachedImageProvider;
    QList<QSize> asked;
    QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override
    {
        // Noted before the base class does its work and passed on unchanged, so the view still
        // gets its real picture and a repeated request shows up as an extra entry.
        asked.append(requestedSize);
        return CachedImageProvider::requestImageResponse(id, requestedSize);
    }
};

int requestsFor(const MediaViewHarness& h, const QString& path)
{
    int n = 0;
    for (const auto& r : h.server.requests())
        n += r.path == path ? 1 : 0;
    return n;
}

} // namespace

void TestMediaViews::initTestCase()
{
    // A failure here makes Qt Test skip the rest of the class, and the message names the clip's
    // path, so a missing clip does not surface as a row of timeouts.
    QVERIFY2(!zafi::test::clipBytes().isEmpty(), qPrintable(zafi::test::clipPath()));
}

void TestMediaViews::previewsShowFramesOfARealClip()
{
    MediaViewHarness h;
    serveMedia(h);
    // Both widgets use %1, and a single arg call replaces every occurrence, so they get the same
    // URL and must share a controller.
    QQuickItem* scene = h.show(QStringLiteral(R"(
        Column {
            width: parent.width
            CachedVideoPlayerWidget { objectName: "a"; url: "%1"; width: parent.width; height: 300 }
            CachedVideoPlayerWidget { objectName: "b"; url: "%1"; width: parent.width; height: 300 }
        })")
                                   .arg(h.url("/clip.mp4")));
    QVERIFY(scene);
    auto* a = h.find<QQuickItem>("a");
    auto* b = h.find<QQuickItem>("b");
    auto* modelA = a->findChild<CachedVideoPlayerWidgetModel*>();
    auto* modelB = b->findChild<CachedVideoPlayerWidgetModel*>();
    // A real clip is opened and decoded here, so the wait is longer than the default five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(modelA->initialized(), 10000);
    QCOMPARE(modelA->player(), modelB->player()); // one controller for one URL
    // Being initialised is not yet playing: the position has to move as well.
    QVERIFY(zafi::test::advancesPast(*modelA->player(), 300));
    QTRY_VERIFY(h.showsPicture(a));
    QTRY_VERIFY(h.showsPicture(b));

    // One goes; the other plays on.
    delete a;
    h.container->flush();
    QVERIFY(!modelB->player()->isReleased());
    const qint64 at = modelB->player()->position().count();
    // Compares with "not equal" instead of "greater" because the preview loops: at the end of the
    // clip the position may jump from, say, 900 back to 20, which still proves that it plays.
    QVERIFY(QTest::qWaitFor([&] { return modelB->player()->position().count() != at; }, 3000));
    QVERIFY(h.showsPicture(b));
}

void TestMediaViews::secondShowingPlaysTheCachedCopyWithoutNetwork()
{
    MediaViewHarness h;
    serveMedia(h);
    // The same scene text serves both showings, so the state of the cache is the only difference
    // between them.
    const QString scene =
        QStringLiteral("CachedVideoPlayer { objectName: \"video\"; url: \"%1\"; width: parent.width; height: 400 }")
            .arg(h.url("/clip.mp4"));
    h.show(scene);
    ZafiVideoPlayerModel* first = nullptr;
    // The player's model appears only after the cache lookup has answered, so it is looked for
    // repeatedly until it is there.
    QTRY_VERIFY((first = h.find<ZafiVideoPlayerModel>()) != nullptr);
    QCOMPARE(first->player()->source(), QUrl(h.url("/clip.mp4"))); // streamed
    QTRY_VERIFY_WITH_TIMEOUT(first->initialized(), 10000);
    QTRY_VERIFY(h.showsPicture(h.find<QQuickItem>("video")));
    // The second showing depends on this wait: if it began before the file was stored, it would
    // stream again.
    QTRY_VERIFY(h.cache->lookup(h.url("/clip.mp4")).has_value()); // filled meanwhile

    // The old scene goes before the requests are forgotten, so those made by the first showing are
    // not counted against the second.
    h.clear();
    h.server.clearRequests();
    h.show(scene);
    ZafiVideoPlayerModel* second = nullptr;
    QTRY_VERIFY((second = h.find<ZafiVideoPlayerModel>()) != nullptr);
    QCOMPARE(second->player()->source(), QUrl::fromLocalFile(h.cache->lookup(h.url("/clip.mp4"))->filePath));
    QTRY_VERIFY_WITH_TIMEOUT(second->initialized(), 10000);
    QVERIFY(zafi::test::advancesPast(*second->player(), 300));
    QTRY_VERIFY(h.showsPicture(h.find<QQuickItem>("video")));
    // Checked after the clip has played and been drawn, so it covers the whole showing and not
    // just its start.
    QCOMPARE(h.server.requests().size(), 0);
}

void TestMediaViews::failuresShowTheirPlaceholders()
{
    {
        // Each case has its own harness in its own block, so the first scene and cache are gone
        // before the second begins.
        MediaViewHarness h;
        h.show(QStringLiteral("CachedVideoPlayerWidget { url: \"%1\"; width: parent.width }").arg(h.url("/missing.mp4")));
        QTRY_VERIFY_WITH_TIMEOUT(h.inspector->texts().contains("No video found for this exercise"), 10000);
    }
    {
        QTemporaryDir dir;
        // A regular file in place of the cache folder makes the lookup itself fail. The video's
        // address plays no part: the placeholder comes from the lookup's error.
        QFile(dir.path() + "/file").open(QIODevice::WriteOnly);
        MediaViewHarness h(QSize(390, 844), dir.path() + "/file");
        h.show(QStringLiteral("CachedVideoPlayer { url: \"http://127.0.0.1:9/v.mp4\"; width: parent.width; height: 300 }"));
        QTRY_VERIFY(h.inspector->texts().contains("Oops, something unexpected happened"));
    }
}

void TestMediaViews::controlsShowTheStateAndReportTaps()
{
    MediaViewHarness h;
    // These counters become properties of the item that show returns, which is how the checks
    // below read them. The null in doubleTapPrevious means there is no back action, and switching
    // withBack re-evaluates that binding.
    QQuickItem* scene = h.show(QStringLiteral(R"(
        property int previous: 0
        property int doubled: 0
        property int play: 0
        property int forward: 0
        property bool withBack: false
        VideoPlayerControls {
            objectName: "controls"
            isPlaying: false
            onTapPrevious: previous++
            onTapPlay: play++
            onTapForward: forward++
            doubleTapPrevious: withBack ? function() { doubled++ } : null
        })"));
    QVERIFY(scene);
    auto* controls = h.find<QQuickItem>("controls");
    QCOMPARE(controls->width(), 390.0); // as wide as its parent
    QCOMPARE(controls->height(), 157.0);
    QVERIFY(h.inspector->texts().contains("Play"));
    controls->setProperty("isPlaying", true);
    QVERIFY(h.inspector->texts().contains("Pause"));
    QVERIFY(!h.inspector->texts().contains("Play"));

    QVERIFY(h.inspector->tap("Pause"));
    QVERIFY(h.inspector->tap("Next"));
    // Tapping "Pause" raises the play count: both labels belong to one button with one signal, and
    // the controls leave it to their owner to change isPlaying.
    QCOMPARE(scene->property("play").toInt(), 1);
    QCOMPARE(scene->property("forward").toInt(), 1);

    // Finds the visible "Previous" label and double-clicks the centre of its box in window
    // coordinates. Returns false when the label is not on show, so the caller's check fails
    // instead of clicking elsewhere.
    const auto doubleTapPrevious = [&] {
        const auto found = h.inspector->visibleTexts();
        for (const auto& f : found) {
            if (f.text == QLatin1String("Previous")) {
                QTest::mouseDClick(h.view.get(), Qt::LeftButton, Qt::NoModifier, QRectF(f.scenePos, f.size).center().toPoint());
                return true;
            }
        }
        return false;
    };
    // Without a back action each tap on "previous" counts at once, double or not.
    QVERIFY(h.inspector->tap("Previous"));
    QCOMPARE(scene->property("previous").toInt(), 1);
    QVERIFY(doubleTapPrevious());
    // One single tap and the two taps of the double-click: 1 + 2 = 3.
    QCOMPARE(scene->property("previous").toInt(), 3);

    // With one, a double tap is the back action alone; a single tap waits to be sure.
    scene->setProperty("withBack", true);
    QVERIFY(doubleTapPrevious());
    QTRY_COMPARE(scene->property("doubled").toInt(), 1);
    QVERIFY(h.inspector->tap("Previous"));
    // Still 3 right after the tap, which shows two things: the double tap before it added nothing,
    // and this single tap is held back until no second one can follow. It then arrives as the
    // fourth.
    QCOMPARE(scene->property("previous").toInt(), 3);
    QTRY_COMPARE(scene->property("previous").toInt(), 4);
    QCOMPARE(scene->property("doubled").toInt(), 1);
}

void TestMediaViews::cachedImageStates()
{
    MediaViewHarness h;
    serveMedia(h);
    h.show(QStringLiteral(R"(
        Column {
            CachedImage { objectName: "empty"; imageUrl: ""; width: 150; height: 110 }
            CachedImage { objectName: "image"; imageUrl: "%1"; width: 82; height: 82 }
            CachedImage { objectName: "broken"; imageUrl: "%2"; width: 82; height: 82 }
            CachedImage { objectName: "streamed"; imageUrl: "%3"; width: 82; height: 82 }
        })")
               .arg(h.url("/image.png"), h.url("/missing.png"), h.url("/streamed.png")));
    auto* empty = h.find<QQuickItem>("empty");
    // Without a picture the item keeps the box it was given, so a layout around it does not
    // collapse.
    QCOMPARE(QSizeF(empty->width(), empty->height()), QSizeF(150, 110));
    QVERIFY(h.inspector->texts().contains("No image found"));

    auto* image = h.find<QQuickItem>("image");
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    QCOMPARE(QSizeF(image->width(), image->height()), QSizeF(82, 82));
    QVERIFY(h.showsPicture(image));
    QVERIFY(h.cache->lookup(h.url("/image.png")).has_value()); // through the shared cache
    // Showing the picture and storing it take one transfer between them, not one each.
    QCOMPARE(requestsFor(h, "/image.png"), 1);

    // An answer of unknown length is shown but not kept.
    auto* streamed = h.find<QQuickItem>("streamed");
    QTRY_COMPARE(streamed->property("status").toInt(), 1);
    QVERIFY(h.showsPicture(streamed));
    QCOMPARE(h.cache->lookup(h.url("/streamed.png")), std::nullopt);

    // The server has no such path, so the request is answered but yields no picture.
    auto* broken = h.find<QQuickItem>("broken");
    QTRY_COMPARE(broken->property("status").toInt(), 3); // Image.Error
    QVERIFY(h.inspector->texts().contains("Image failed to load"));
}

// An image laid out by its parent, as in a list row, is decoded once, at the size it is shown:
// never first at the file's full size while its box is still empty.
void TestMediaViews::cachedImageAsksOnceAtItsSize_data()
{
    // The scene is a template: its %1 is filled in by the test, once the harness has a server and
    // therefore a URL.
    QTest::addColumn<QString>("scene");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sized") << "CachedImage { objectName: \"i\"; imageUrl: \"%1\"; width: 82; height: 82 }" << QSize(82, 82);
    QTest::newRow("filling its parent")
        << "Rectangle { width: 82; height: 82; CachedImage { objectName: \"i\"; anchors.fill: parent; imageUrl: \"%1\" } }"
        << QSize(82, 82);
    QTest::newRow("rounded, filling its parent") << "Item { width: 150; height: 150; CachedImage { objectName: \"i\"; "
                                                    "anchors.fill: parent; radius: 20; imageUrl: \"%1\" } }"
                                                 << QSize(150, 150);
    // The parent is 0 by 0 until it completes. A request made before then would have no size to
    // ask for and would show up as an extra entry in the list.
    QTest::newRow("sized after it was made")
        << "Item { CachedImage { objectName: \"i\"; anchors.fill: parent; imageUrl: \"%1\" } "
           "Component.onCompleted: { width = 82; height = 82 } }"
        << QSize(82, 82);
    // The box is 82 by 82 inside a row of 300 by 100, so asking at the row's size would fail as
    // well.
    QTest::newRow("in a list row") << "ListView { width: 300; height: 300; model: 1; delegate: Item { width: 300; height: 100; "
                                      "Rectangle { width: 82; height: 82; anchors.verticalCenter: parent.verticalCenter; "
                                      "CachedImage { objectName: \"i\"; anchors.fill: parent; imageUrl: \"%1\" } } } }"
                                   << QSize(82, 82);
}

void TestMediaViews::cachedImageAsksOnceAtItsSize()
{
    QFETCH(QString, scene);
    QFETCH(QSize, size);
    MediaViewHarness h;
    serveMedia(h);
    // Registered under the regular provider's id before the scene is shown, so it takes that one's
    // place and sees the requests from the start. It works on the harness's cache.
    auto* provider = new SizeNotingProvider(h.cache);
    h.view->engine()->addImageProvider(CachedImageProvider::kId, provider); // the view's engine owns it
    QVERIFY(h.show(scene.arg(h.url("/image.png"))));
    // A list's rows are items of the scene, not children of what is shown.
    const std::function<QQuickItem*(QQuickItem*)> findImage = [&](QQuickItem* item) -> QQuickItem* {
        if (item->objectName() == QLatin1String("i"))
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = findImage(child))
                return found;
        return nullptr;
    };
    QQuickItem* image = nullptr;
    QTRY_VERIFY((image = findImage(h.view->contentItem())));
    QTRY_COMPARE(image->property("status").toInt(), 1); // Image.Ready
    QVERIFY(h.showsPicture(image));
    QTest::qWait(200); // a second request would be under way by now
    // Comparing the whole list checks the number and the size together: {82x82} passes, while a
    // first request at another size followed by 82x82 fails.
    QCOMPARE(provider->asked, QList<QSize>{size});
}

void TestMediaViews::screenshots_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("390x844") << QSize(390, 844);
    QTest::newRow("375x667") << QSize(375, 667);
}

void TestMediaViews::screenshots()
{
    QFETCH(QSize, size);
    MediaViewHarness h(size);
    serveMedia(h);
    const QString clip = h.url("/clip.mp4");
    // The snippets fill in their own %1 and %2 first, and the finished text then replaces this %1.
    // The margins leave 390 - 48 = 342 or 375 - 48 = 327 for the content.
    const QString page = QStringLiteral(R"(
        Rectangle { anchors.fill: parent; color: "white" }
        Column {
            x: 24; y: 48; width: parent.width - 48; spacing: 16
            %1
        })");
    const auto waitForVideo = [&](const QString& objectName) {
        // Looks the item up on each poll instead of once, because scene after scene reuses the
        // name "v".
        return QTest::qWaitFor([&] { return h.showsPicture(h.find<QQuickItem>(objectName)); }, 10000);
    };

    h.show(page.arg(
        QStringLiteral("CachedVideoPlayer { objectName: \"v\"; url: \"%1\"; width: parent.width; height: 300 }").arg(clip)));
    QVERIFY(waitForVideo("v"));
    h.screenshot("media-cached-video-player");

    // The second player's source never answers, so one screenshot holds a playing video and one
    // that is still loading.
    h.show(page.arg(QStringLiteral(R"(
        ZafiVideoPlayer { objectName: "v"; url: "%1"; width: parent.width; height: 300 }
        ZafiVideoPlayer { url: "%2"; width: parent.width; height: 200 })")
                        .arg(clip, h.url("/silent.mp4"))));
    QVERIFY(waitForVideo("v"));
    h.screenshot("media-zafi-video-player-and-loading");

    h.show(page.arg(QStringLiteral(R"(
        CachedVideoPlayerWidget { objectName: "v"; url: "%1"; width: parent.width }
        CachedVideoPlayerWidget { url: "%2"; width: parent.width; height: 200 })")
                        .arg(clip, h.url("/missing.mp4"))));
    QVERIFY(waitForVideo("v"));
    // The failure arrives independently of the first widget's video, so both are waited for before
    // the screenshot.
    QTRY_VERIFY_WITH_TIMEOUT(h.inspector->texts().contains("No video found for this exercise"), 10000);
    h.screenshot("media-cached-video-player-widget-and-empty");

    h.show(page.arg(QStringLiteral(R"(
        VideoPlayerControls { isPlaying: false }
        VideoPlayerControls { isPlaying: true }
        EmptyVideo { width: parent.width; height: 160 }
        VideoLoading { width: parent.width; height: 120 })")));
    // Nothing in this scene loads, so there is no state to wait for; the pause just gives it time
    // to be drawn.
    QTest::qWait(100);
    h.screenshot("media-controls-empty-loading");

    // The picture is 120 by 80 and the boxes are square, so the fit is visible: cropping scales it
    // by 1.25 to 150 by 100, which leaves 50 of the width outside the box.
    h.show(page.arg(QStringLiteral(R"(
        Row {
            spacing: 16
            CachedImage { objectName: "i"; imageUrl: "%1"; width: 100; height: 100 }
            CachedImage { imageUrl: "%1"; width: 100; height: 100; fit: Image.PreserveAspectCrop }
            CachedImage { imageUrl: "%2"; width: 100; height: 100 }
        }
        CachedImage { imageUrl: ""; width: parent.width; height: 160 })")
                        .arg(h.url("/image.png"), h.url("/missing.png"))));
    QTRY_VERIFY(h.showsPicture(h.find<QQuickItem>("i")));
    QTRY_VERIFY(h.inspector->texts().contains("Image failed to load"));
    h.screenshot("media-cached-images");
}

QTEST_MAIN(TestMediaViews)
