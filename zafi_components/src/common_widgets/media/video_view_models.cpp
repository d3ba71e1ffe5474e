/*
 * Connects video views to their controllers or cached files. One model creates its own controller
 * when attached, starts it without waiting for initialisation, and releases it on destruction. The
 * other two listen to a provider for their URL and copy each reported state into their own fields;
 * a new URL is signalled and, once attached, listened to afresh. A controller that comes from the
 * shared provider is shown here but not released.
 */
#include "zafi_components/src/common_widgets/media/video_view_models.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/common_widgets/media/video_player_service.h"
#include "zafi_components/src/components_logging.h"

#include <QVideoSink>

namespace zafi {

namespace {

QVideoSink* sinkOf(QObject* output)
{
    if (!output)
        return nullptr;
    if (auto* sink = qobject_cast<QVideoSink*>(output))
        return sink;
    return qobject_cast<QVideoSink*>(output->property("videoSink").value<QObject*>());
}

// Initialisation runs on by itself; a failure leaves the controller uninitialised, which is
// all its view shows.
QCoro::Task<void> initializeQuietly(std::shared_ptr<VideoPlayer> player)
{
    try {
        co_await player->initialize();
    } catch (const VideoPlayerError& e) {
        const QString lost = QString::fromUtf8(e.what());
        qCDebug(lcComponents, "video view: the video stays blank: %s", qPrintable(lost));
    }
}

} // namespace

VideoViewModel::~VideoViewModel()
{
    detachSink();
}

void VideoViewModel::setVideoOutput(QObject* output)
{
    if (_output == output)
        return;
    detachSink();
    _output = output;
    attachSink();
    emit videoOutputChanged();
}

void VideoViewModel::setPlayer(std::shared_ptr<VideoPlayer> player)
{
    if (_player == player)
        return;
    detachSink();
    QObject::disconnect(_playerChanged);
    _player = std::move(player);
    if (_player)
        _playerChanged = connect(_player.get(), &VideoPlayer::changed, this, &VideoViewModel::playerChanged);
    attachSink();
    emit playerChanged();
}

void VideoViewModel::attachSink()
{
    _sink = sinkOf(_output);
    if (_player && _sink)
        _player->addVideoSink(_sink);
}

void VideoViewModel::detachSink()
{
    if (_player && _sink)
        _player->removeVideoSink(_sink);
    _sink = nullptr;
}

ZafiVideoPlayerModel::~ZafiVideoPlayerModel()
{
    // The view owns its controller: it goes with the view.
    if (const std::shared_ptr<VideoPlayer> controller = player())
        controller->release();
}

void ZafiVideoPlayerModel::attached()
{
    const std::shared_ptr<VideoPlayerFactory> factory = container().read(videoPlayerFactoryProvider);
    // A local file wins over the URL: with both set, _url is not used.
    const QUrl source = _file.isEmpty() ? QUrl(_url) : QUrl::fromLocalFile(_file);
    std::shared_ptr<VideoPlayer> controller = factory->create(source, playerOptions);
    if (!controller)
        return;
    setPlayer(controller);
    controller->setLooping(true);
    // Not awaited: the coroutine holds its own reference to the controller while initialisation
    // runs.
    initializeQuietly(controller);
    // May come before initialisation is done: QtVideoPlayer remembers the request and starts once
    // its media is loaded.
    controller->play();
}

void CachedVideoPlayerModel::setUrl(const QString& url)
{
    if (_url == url)
        return;
    _url = url;
    emit urlChanged();
    if (isAttached())
        watch();
}

void CachedVideoPlayerModel::watch()
{
    _lookup = container().listen(
        cachedFileProvider(_url),
        [this](const state::AsyncValue<CachedFile>& value) {
            // A reload that still carries an earlier value does not count as loading, and an error
            // counts only once loading has ended.
            _loading = value.isLoading() && !value.hasValue();
            _hasError = value.hasError() && !value.isLoading();
            const CachedFile* entry = value.valuePtr();
            // No value yet and a finished lookup without a cached copy both give an empty path.
            _file = entry && *entry ? (*entry)->filePath : QString();
            emit changed();
        },
        true);
}

void CachedVideoPlayerWidgetModel::setUrl(const QString& url)
{
    if (_url == url)
        return;
    _url = url;
    emit urlChanged();
    if (isAttached())
        watch();
}

void CachedVideoPlayerWidgetModel::watch()
{
    _controller = container().listen(
        videoPlayerNotifierProvider(_url),
        [this](const state::AsyncValue<std::shared_ptr<VideoPlayer>>& value) {
            // Unlike in the cached file model, a reload counts as loading even while an earlier
            // controller is still there.
            _loading = value.isLoading();
            _hasError = value.hasError() && !value.isLoading();
            const std::shared_ptr<VideoPlayer>* controller = value.valuePtr();
            // The flags are set first because setPlayer can emit playerChanged, whose handlers may
            // read them. An error drops the controller even if the state still carries one.
            setPlayer(controller && !_hasError ? *controller : nullptr);
            emit stateChanged();
        },
        true);
}

} // namespace zafi
