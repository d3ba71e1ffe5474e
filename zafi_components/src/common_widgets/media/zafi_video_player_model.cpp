#include "zafi_components/src/common_widgets/media/zafi_video_player_model.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"

namespace zafi {

namespace {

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

ZafiVideoPlayerModel::~ZafiVideoPlayerModel()
{
    // The view owns its controller: it goes with the view.
    if (const std::shared_ptr<VideoPlayer> controller = player())
        controller->release();
}

void ZafiVideoPlayerModel::attached()
{
    const std::shared_ptr<VideoPlayerFactory> factory = container().read(videoPlayerFactoryProvider);
    const QUrl source = _file.isEmpty() ? QUrl(_url) : QUrl::fromLocalFile(_file);
    std::shared_ptr<VideoPlayer> controller = factory->create(source, playerOptions);
    if (!controller)
        return;
    setPlayer(controller);
    controller->setLooping(true);
    initializeQuietly(controller);
    controller->play();
}

} // namespace zafi
