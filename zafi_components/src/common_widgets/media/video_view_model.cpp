/*
 * Keeps one player feeding one sink: a change of output or player detaches the old pair, swaps,
 * attaches the new pair and then signals.
 */
#include "zafi_components/src/common_widgets/media/video_view_model.h"

#include "zafi_platform/src/media/video_sink.h"

namespace zafi {

namespace {

VideoSink* sinkOf(QObject* output)
{
    if (!output)
        return nullptr;
    if (auto* sink = qobject_cast<VideoSink*>(output))
        return sink;
    // An object without that property gives an invalid variant, which converts to null, so the
    // result is no sink.
    return qobject_cast<VideoSink*>(output->property("videoSink").value<QObject*>());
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
    // Has to come before _player changes, since the sink must be taken back from the old player.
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

} // namespace zafi
