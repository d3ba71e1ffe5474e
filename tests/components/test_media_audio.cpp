// Players with sound on a machine that has an output device: a PulseAudio null sink started
// by this test before anything asks for audio devices.
#include "test_media_audio.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

#include "media_test_support.h"
#include "tests/support/await_task.h"
#include "tests/support/sound_test_main.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/media/qt_video_player.h"
#include "zafi_components/src/common_widgets/media/cached_video_player_widget_model.h"
#include "zafi_components/src/common_widgets/media/zafi_video_player_model.h"
#include "zafi_components/src/navigation/navigator.h"

using namespace zafi;
using zafi::test::awaitTask;

namespace {
// Gives a borrowed pointer that the model's player still owns, and null when there is no player or
// it is of another class. The callers below dereference it unchecked, so they first wait until the
// model is initialized.
QtVideoPlayer* qtPlayer(const VideoViewModel& model)
{
    return qobject_cast<QtVideoPlayer*>(model.player().get());
}
} // namespace

void TestMediaAudio::soundGoesToTheDeviceAtTheSetVolume()
{
    QtVideoPlayer player(QUrl::fromLocalFile(zafi::test::clipPath()), VideoPlayerOptions());
    QVERIFY(player.hasAudioOutput());
    player.setVolume(0.25);
    // Read before initialize(): the volume must reach the output as soon as it is set, not only
    // once the clip is loaded.
    QCOMPARE(float(player.outputVolume()), 0.25f);
    awaitTask(player.initialize());
    player.play();
    QVERIFY(zafi::test::advancesPast(player, 500));
    player.setVolume(2.0); // kept within 0..1
    QCOMPARE(player.volume(), 1.0);
}

void TestMediaAudio::previewIsMutedOwnPlayerKeepsItsSound()
{
    // Locals go in reverse order, so the server, cache directory, container and context declared
    // here outlive the two models that use them.
    zafi::test::TestHttpServer server;
    server.on("GET", "/clip.mp4", zafi::test::TestReply::text(200, zafi::test::clipBytes(), "video/mp4"));
    const QString url = server.baseUrl() + "/clip.mp4";
    QTemporaryDir dir;
    // A cache in a fresh temporary directory: no clip from an earlier run can be found in it, and
    // it is removed with the test.
    state::Container container({mediaCacheProvider.overrideWithValue(std::make_shared<MediaCache>(dir.path()))});
    Navigator navigator(nullptr);
    ModuleContext context(container, navigator);

    CachedVideoPlayerWidgetModel preview;
    preview.setUrl(url);
    preview.attachTo(context);
    ZafiVideoPlayerModel own;
    own.setProperty("url", url);
    own.attachTo(context);
    QTRY_VERIFY(preview.initialized() && own.initialized());
    // Both have an output, so the preview's silence below comes from its volume of 0.0 and not
    // from a missing device.
    QVERIFY(qtPlayer(preview)->hasAudioOutput() && qtPlayer(own)->hasAudioOutput());
    QCOMPARE(qtPlayer(preview)->outputVolume(), 0.0);
    QCOMPARE(qtPlayer(own)->outputVolume(), 1.0);
    QVERIFY(zafi::test::advancesPast(*preview.player(), 300));
    QVERIFY(zafi::test::advancesPast(*own.player(), 300));
    QVERIFY(preview.player()->isLooping() && own.player()->isLooping());
}

// Written out in place of QTEST_MAIN so that the null sink can be set up around the whole run; the
// result becomes the exit code.
int main(int argc, char** argv)
{
    return zafi::test::runWithNullSink<TestMediaAudio>(argc, argv);
}
