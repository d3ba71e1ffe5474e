// The cache-or-stream rule through the state container: the cache lookup, the controller
// service, the shared preview controller and the view models, on a fake player.
#include "test_media_providers.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fake_video_player.h"
#include "tests/support/await_task.h"
#include "tests/support/test_http_server.h"
#include "zafi_components/src/app/module_context.h"
#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/media/video_player_service.h"
#include "zafi_components/src/common_widgets/media/cached_video_player_model.h"
#include "zafi_components/src/common_widgets/media/cached_video_player_widget_model.h"
#include "zafi_components/src/common_widgets/media/zafi_video_player_model.h"
#include "zafi_components/src/navigation/navigator.h"

using namespace zafi;
using zafi::test::awaitTask;
using zafi::test::FakeVideoPlayer;
using zafi::test::FakeVideoPlayerFactory;
using zafi::test::TestHttpServer;
using zafi::test::TestReply;
using PlayerValue = state::AsyncValue<std::shared_ptr<VideoPlayer>>;

namespace {

// A module's container with a real cache on a temporary folder and fake players.
struct MediaFixture {
    // Members are destroyed in reverse order: the context goes before the navigator and container
    // it was built from, and the server and folder go last, after the cache that uses them.
    TestHttpServer server;
    QTemporaryDir dir;
    std::shared_ptr<MediaCache> cache;
    // The same factory object is handed to the container below, so a test can set init before a
    // player is made and inspect the created players afterwards.
    std::shared_ptr<FakeVideoPlayerFactory> factory = std::make_shared<FakeVideoPlayerFactory>();
    std::unique_ptr<state::Container> container;
    Navigator navigator{nullptr};
    std::unique_ptr<ModuleContext> context;
    QString url;

    // An empty cacheDir means the fixture's own temporary folder; tests that need a broken cache
    // pass the path of a regular file instead. The clip is 4096 letters, not a decodable video,
    // because the players are fakes and just the transfer and the stored file matter.
    explicit MediaFixture(QString cacheDir = {})
    {
        server.on("GET", "/v.mp4", TestReply::text(200, QByteArray(4096, 'v'), "video/mp4"));
        url = server.baseUrl() + "/v.mp4";
        cache = std::make_shared<MediaCache>(cacheDir.isEmpty() ? dir.path() : cacheDir);
        container = std::make_unique<state::Container>(std::vector<state::Override>{
            mediaCacheProvider.overrideWithValue(cache), videoPlayerFactoryProvider.overrideWithValue(factory)});
        context = std::make_unique<ModuleContext>(*container, navigator);
    }
    // A transfer cut off while its connection opens keeps the test server waiting for a
    // request that never comes: let it end.
    ~MediaFixture()
    {
        (void)QTest::qWaitFor([&] { return cache->downloadsRunning() == 0; });
    }
    int videoRequests() const
    {
        int n = 0;
        for (const auto& r : server.requests())
            n += r.path == QLatin1String("/v.mp4") ? 1 : 0;
        return n;
    }
    // Runs the event loop until the transfer has ended and the entry can be found. Both are
    // needed: a failed transfer also ends, but leaves no entry, so the wait then times out and
    // returns false.
    bool downloaded()
    {
        return QTest::qWaitFor([&] { return !cache->isDownloading(url) && cache->lookup(url); });
    }
    // Drops the subscription and lets the container discard what nothing watches.
    void drop(state::Subscription& s)
    {
        // Close before flushing: in the other order the flush would still find the provider
        // watched and keep it.
        s.close();
        container->flush();
    }
    // Takes a model whose properties are already set, because an own player's fields are read
    // once, on attaching. The caller holds the result in a local declared after the fixture, so
    // the model goes before the container it is attached to.
    template <class Model>
    std::unique_ptr<Model> attach(std::unique_ptr<Model> model)
    {
        model->attachTo(*context);
        return model;
    }
};

std::unique_ptr<ZafiVideoPlayerModel> ownPlayer(const QString& url, const QString& file)
{
    auto model = std::make_unique<ZafiVideoPlayerModel>();
    // These properties are set by name, so the compiler does not catch a misspelling: QObject
    // would store a dynamic property and the model's own field would stay empty.
    model->setProperty("url", url);
    model->setProperty("file", file);
    return model;
}

std::unique_ptr<CachedVideoPlayerWidgetModel> preview(const QString& url)
{
    auto model = std::make_unique<CachedVideoPlayerWidgetModel>();
    model->setUrl(url);
    return model;
}

} // namespace

void TestMediaProviders::cachedFileMissesThenHitsOnceWatchedAgain()
{
    MediaFixture f;
    // Starts out holding an entry, so that finding nullopt below proves the callback delivered a
    // miss and was not merely never called.
    CachedFile seen = MediaCacheEntry{};
    // The check after this runs without returning to the event loop, so the callback has to be
    // called within listen itself; the last argument asks for that.
    state::Subscription watch = f.container->listen(
        cachedFileProvider(f.url),
        [&](const state::AsyncValue<CachedFile>& v) {
            if (v.hasValue())
                seen = v.value();
        },
        true);
    // A miss: none at once, and the file is on its way into the cache.
    QCOMPARE(seen, std::nullopt);
    QVERIFY(f.cache->isDownloading(f.url));
    QVERIFY(f.downloaded());
    QCOMPARE(seen, std::nullopt); // the lookup does not run again by itself

    // The miss is remembered for as long as the provider lives. Dropping the one subscription
    // discards it, and listening again then runs a fresh lookup that finds the file.
    f.drop(watch);
    QVERIFY(!f.container->exists(cachedFileProvider));
    watch = f.container->listen(
        cachedFileProvider(f.url),
        [&](const state::AsyncValue<CachedFile>& v) {
            if (v.hasValue())
                seen = v.value();
        },
        true);
    QVERIFY(seen.has_value());
    QCOMPARE(seen->filePath, f.cache->lookup(f.url)->filePath);
    // One request over both lookups: the first filled the cache and the second was answered from
    // disk.
    QCOMPARE(f.videoRequests(), 1);
}

void TestMediaProviders::cachedFileLookupFailureIsAnError()
{
    QTemporaryDir dir;
    // Leaves an empty regular file where the cache expects a folder; the temporary QFile closes it
    // at the end of the statement.
    QFile(dir.path() + "/file").open(QIODevice::WriteOnly);
    MediaFixture f(dir.path() + "/file");
    // The failure arrives inside the returned value, not as an exception out of read.
    const auto value = f.container->read(cachedFileProvider(f.url));
    QVERIFY(value.hasError());
}

void TestMediaProviders::controllerIsOnTheCachedCopyOrStreams()
{
    MediaFixture f;
    const std::shared_ptr<VideoPlayerService> service = f.container->read(videoPlayerRepositoryProvider);
    QCOMPARE(f.container->read(videoPlayerRepositoryProvider), service); // one for the module

    const std::shared_ptr<VideoPlayer> streaming = awaitTask(service->getControllerForVideo(f.url));
    QCOMPARE(streaming->source(), QUrl(f.url));
    // The service hands the player over without initialising it; that step is left to whoever
    // asked for it.
    QVERIFY(!streaming->isInitialized());
    QVERIFY(f.cache->isDownloading(f.url)); // filling the cache meanwhile
    QVERIFY(f.factory->options.first().mixWithOthers);
    QVERIFY(!f.factory->options.first().allowBackgroundPlayback);
    QVERIFY(f.downloaded());

    // Forgets the streaming round and its download, so the zero below counts just the second call.
    f.server.clearRequests();
    const std::shared_ptr<VideoPlayer> local = awaitTask(service->getControllerForVideo(f.url));
    QCOMPARE(local->source(), QUrl::fromLocalFile(f.cache->lookup(f.url)->filePath));
    QCOMPARE(f.server.requests().size(), 0);
}

// Each row breaks one thing: the first has a well-formed URL with an unusable cache, the others a
// working cache with a bad URL. All three must end in the same message.
void TestMediaProviders::controllerFailuresSayFailedToLoadVideo_data()
{
    QTest::addColumn<bool>("brokenCache");
    QTest::addColumn<QString>("url");
    QTest::newRow("cache unusable") << true << "http://127.0.0.1:9/v.mp4";
    QTest::newRow("empty URL") << false << "";
    QTest::newRow("not a URL") << false << "::not a url::";
}

void TestMediaProviders::controllerFailuresSayFailedToLoadVideo()
{
    QFETCH(bool, brokenCache);
    QFETCH(QString, url);
    QTemporaryDir dir;
    QFile(dir.path() + "/file").open(QIODevice::WriteOnly);
    // An empty path makes the fixture fall back to its own working folder.
    MediaFixture f(brokenCache ? dir.path() + "/file" : QString());
    const auto service = f.container->read(videoPlayerRepositoryProvider);
    // The call and the wait are both inside the lambda, so the error is caught whether it is
    // thrown when the task is made or while it runs.
    const auto error = zafi::test::thrownBy<VideoPlayerError>([&] { awaitTask(service->getControllerForVideo(url)); });
    QVERIFY(error.has_value());
    QCOMPARE(QString::fromUtf8(error->what()), QStringLiteral("Failed to load video"));
    // The failure comes before the factory is asked, so no player is left behind to release.
    QVERIFY(f.factory->created.isEmpty());
}

void TestMediaProviders::sharedControllerStartsLoopingMuted()
{
    MediaFixture f;
    // Has to be set before listening, because listening is what makes the player.
    f.factory->init = FakeVideoPlayer::Init::byHand;
    PlayerValue value;
    state::Subscription watch = f.container->listen(
        videoPlayerNotifierProvider(f.url), [&](const PlayerValue& v) { value = v; }, true);
    QVERIFY(value.isLoading());
    QCOMPARE(f.factory->created.size(), 1);
    FakeVideoPlayer& player = f.factory->last();
    // Nothing but initialize so far: the shared controller waits for readiness before it sets
    // looping, volume and play, unlike the view's own player, which asks for playback at once.
    QCOMPARE(player.calls, QStringList{"initialize"});

    player.finishInitialization();
    QTRY_VERIFY(value.hasValue());
    QCOMPARE(value.value().get(), &player);
    // The order matters: the volume is 0 before play, so a preview never starts with a burst of
    // sound.
    QCOMPARE(player.calls, (QStringList{"initialize", "setLooping(true)", "setVolume(0)", "play"}));
    QVERIFY(player.isLooping());
    QCOMPARE(player.volume(), 0.0);
}

void TestMediaProviders::sharedControllerLivesWhileAnyViewWatches()
{
    MediaFixture f;
    const auto noop = [](const PlayerValue&) {};
    state::Subscription first = f.container->listen(videoPlayerNotifierProvider(f.url), noop);
    state::Subscription second = f.container->listen(videoPlayerNotifierProvider(QString(f.url)), noop);
    QTRY_VERIFY(f.container->read(videoPlayerNotifierProvider(f.url)).hasValue());
    QCOMPARE(f.factory->created.size(), 1); // equal URLs, one controller

    // With two subscriptions, closing one must leave the player running; the release comes with
    // the last.
    f.drop(first);
    QVERIFY(!f.factory->last().isReleased());
    f.drop(second);
    QVERIFY(f.factory->last().isReleased());

    // Gone while still initialising: released all the same, and nothing comes of it later.
    f.factory->init = FakeVideoPlayer::Init::byHand;
    state::Subscription third = f.container->listen(videoPlayerNotifierProvider(f.url), noop);
    QCOMPARE(f.factory->created.size(), 2);
    f.drop(third);
    QVERIFY(f.factory->last().isReleased());
    // Completes the initialisation after the release, then gives the event loop 20 ms to deliver
    // anything left over. The provider must not come back to life.
    f.factory->last().finishInitialization();
    QTest::qWait(20);
    QVERIFY(!f.container->exists(videoPlayerNotifierProvider));
}

void TestMediaProviders::sharedControllerFailures_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("initFails");
    QTest::addColumn<QString>("message");
    QTest::newRow("no controller") << "" << false << "Failed to load video";
    // "server" stands in for the fixture's URL, which is not known while the rows are built
    // because the server starts with the fixture.
    QTest::newRow("initialisation fails") << "server" << true << "cannot decode";
}

void TestMediaProviders::sharedControllerFailures()
{
    QFETCH(QString, url);
    QFETCH(bool, initFails);
    QFETCH(QString, message);
    MediaFixture f;
    if (url == QLatin1String("server"))
        url = f.url;
    f.factory->init = FakeVideoPlayer::Init::byHand;
    PlayerValue value;
    state::Subscription watch = f.container->listen(
        videoPlayerNotifierProvider(url), [&](const PlayerValue& v) { value = v; }, true);
    // Only this row has a player to fail. With an empty URL none is made, so there is no last one
    // to reach for.
    if (initFails)
        f.factory->last().failInitialization();
    QTRY_VERIFY(value.hasError());
    QCOMPARE(value.errorMessage(), message);
}

void TestMediaProviders::ownControllerLoopsWithSoundUntouched_data()
{
    QTest::addColumn<bool>("cached");
    QTest::newRow("cached file") << true;
    QTest::newRow("network") << false;
}

void TestMediaProviders::ownControllerLoopsWithSoundUntouched()
{
    QFETCH(bool, cached);
    MediaFixture f;
    f.factory->init = FakeVideoPlayer::Init::byHand;
    // No file is written at this path. The test looks at which source the model picks, and the
    // fake player does not need to open it.
    const QString file = cached ? f.dir.path() + "/copy" : QString();
    auto model = f.attach(ownPlayer(f.url, file));
    QCOMPARE(f.factory->created.size(), 1);
    FakeVideoPlayer& player = f.factory->last();
    QCOMPARE(player.source(), cached ? QUrl::fromLocalFile(file) : QUrl(f.url));
    // Playback is asked for right away; the controller starts once it is ready.
    QCOMPARE(player.calls, (QStringList{"setLooping(true)", "initialize", "play"}));
    QVERIFY(!model->initialized());

    // Watches from here on, so the signals counted come from the initialisation and not from
    // attaching.
    QSignalSpy changed(model.get(), &VideoViewModel::playerChanged);
    player.finishInitialization(0.5);
    QVERIFY(model->initialized());
    QCOMPARE(model->aspectRatio(), 0.5);
    QVERIFY(!changed.isEmpty());
    // Still the full volume: the list of calls above has no setVolume, in contrast to the muted
    // shared preview.
    QCOMPARE(player.volume(), 1.0);

    // Its fields are read once: the controller is never swapped.
    model->setProperty("url", f.url + "?other");
    QCOMPARE(f.factory->created.size(), 1);
    // The model alone owns this player, so destroying it is enough to release it, with no
    // container flush.
    model.reset();
    QVERIFY(player.isReleased());
}

void TestMediaProviders::ownControllerThatNeverInitialisesStaysLoading()
{
    MediaFixture f;
    f.factory->init = FakeVideoPlayer::Init::byHand;
    auto model = f.attach(ownPlayer(f.url, {}));
    f.factory->last().failInitialization();
    // Lets the event loop deliver the failure first; without the wait the checks could pass merely
    // because nothing had happened yet.
    QTest::qWait(10);
    QVERIFY(!model->initialized());
    QVERIFY(!model->playing());
}

void TestMediaProviders::previewModelsShareOneControllerAndOutputs()
{
    MediaFixture f;
    // Declared before the models, so the sinks outlive them even when a failed check returns from
    // the test early.
    VideoSink sinkA;
    VideoSink sinkB;
    auto a = f.attach(preview(f.url));
    a->setVideoOutput(&sinkA);
    auto b = f.attach(preview(f.url));
    b->setVideoOutput(&sinkB);
    QTRY_VERIFY(a->initialized() && b->initialized());
    QCOMPARE(a->player(), b->player());
    FakeVideoPlayer& player = f.factory->last();
    // The one player feeds both sinks, listed in the order in which the previews set them.
    QCOMPARE(player.sinks, (QList<VideoSink*>{&sinkA, &sinkB}));
    QVERIFY(a->playing());

    // One preview leaves: the other keeps the controller and its output.
    a.reset();
    f.container->flush();
    QCOMPARE(player.sinks, QList<VideoSink*>{&sinkB});
    QVERIFY(!player.isReleased());
    QVERIFY(b->playing());
    b.reset();
    f.container->flush();
    QVERIFY(player.isReleased());

    // A preview that cannot have a controller reports the error (the view shows EmptyVideo).
    auto broken = f.attach(preview(QString()));
    QTRY_COMPARE(broken->status(), PageStatus::Error);
    QVERIFY(!broken->initialized());
}

void TestMediaProviders::cachedVideoModelFollowsTheLookup()
{
    MediaFixture f;
    auto model = std::make_unique<CachedVideoPlayerModel>();
    model->setUrl(f.url);
    model->attachTo(*f.context);
    QTRY_COMPARE(model->status(), PageStatus::Data);
    // A miss counts as data with an empty path, not as an error, so the view can tell it from a
    // broken cache.
    QCOMPARE(model->file(), QString()); // a miss: the view streams the URL
    QVERIFY(f.downloaded());
    // The first model has to be gone and flushed before the next attaches, or the second would be
    // given the remembered miss instead of a new lookup.
    model.reset();
    f.container->flush();

    auto again = std::make_unique<CachedVideoPlayerModel>();
    again->setUrl(f.url);
    again->attachTo(*f.context);
    QTRY_COMPARE(again->status(), PageStatus::Data);
    QCOMPARE(again->file(), f.cache->lookup(f.url)->filePath);
}

QTEST_MAIN(TestMediaProviders)
