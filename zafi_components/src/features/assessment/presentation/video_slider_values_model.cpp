/*
 * Shows a paused video and turns the slider position into an answer in whole seconds. Attaching
 * picks the cached file or the URL, creates the player and starts a coroutine that initializes it.
 * Until the player is initialized, maximum is 0 and drags are ignored.
 */
#include "zafi_components/src/features/assessment/presentation/video_slider_values_model.h"

#include "zafi_components/src/common_widgets/media/media_providers.h"
#include "zafi_components/src/components_logging.h"

#include <cmath>

namespace zafi {

namespace {
// The parameters are taken by value so that the coroutine frame owns them while it is suspended,
// even if the model is destroyed meanwhile.
QCoro::Task<void> prepare(std::shared_ptr<VideoPlayer> player, std::shared_ptr<MediaCache> cacheToFill, QString url)
{
    try {
        co_await player->initialize();
    } catch (const VideoPlayerError& e) {
        const QString lost = QString::fromUtf8(e.what());
        qCDebug(lcComponents, "video slider: the video cannot play, so no answer can be given: %s", qPrintable(lost));
        co_return; // the area stays empty
    }
    // Paused, the player decodes and shows the current frame without playing.
    player->pause();
    // cacheToFill is null when a cached copy is playing. A player released during initialization
    // starts no download.
    if (cacheToFill && !player->isReleased())
        cacheToFill->fetchInBackground(url);
}
} // namespace

VideoSliderValuesModel::~VideoSliderValuesModel()
{
    if (player())
        player()->release();
}

int VideoSliderValuesModel::maximum() const
{
    // Integer division drops the fraction: a count of 12900 gives 12.
    return initialized() ? int(player()->duration().count() / 1000) : 0;
}

void VideoSliderValuesModel::attached()
{
    if (_url.isEmpty())
        return;
    const std::shared_ptr<MediaCache> cache = container().read(mediaCacheProvider);
    std::optional<MediaCacheEntry> cached;
    try {
        if (cache)
            cached = cache->lookup(_url);
    } catch (const std::exception& e) {
        // An unreadable index: stream the URL.
        qCDebug(lcComponents, "video slider: the media cache cannot be read, streaming %s: %s", qPrintable(_url), e.what());
    }
    const QUrl source = cached ? QUrl::fromLocalFile(cached->filePath) : QUrl(_url);
    std::shared_ptr<VideoPlayer> controller = container().read(videoPlayerFactoryProvider)->create(source, VideoPlayerOptions());
    if (!controller)
        return;
    setPlayer(controller);
    // Not awaited: a QCoro task starts at once and runs on after its Task object is gone.
    prepare(controller, cached ? nullptr : cache, _url);
}

void VideoSliderValuesModel::dragCompleted(double value)
{
    if (!initialized())
        return;
    const double clamped = std::clamp(value, 0.0, double(maximum()));
    if (clamped != _sliderValue) {
        _sliderValue = clamped;
        emit sliderValueChanged();
    }
    // The slider keeps its fraction while answer and frame use the whole second: 7.8 answers "7"
    // and seeks to 7 s.
    const int second = int(std::trunc(clamped));
    emit valueChosen(QString::number(second));
    player()->seekTo(std::chrono::seconds(second));
}

} // namespace zafi
