#pragma once
// The base of the models behind the video views (qml/): which controller a view shows and what
// state it is in. A view hands its VideoFrameItem to `videoOutput`; frames of the controller go
// there.
//
//   ZafiVideoPlayerModel { url: root.url; file: root.file; videoOutput: surface.output }
//   // QML binds to initialized, aspectRatio, playing (and loading / hasError where given)
#include "zafi_components/src/app/view_model.h"
#include "zafi_platform/src/media/video_player.h"

#include <QPointer>
#include <QQmlEngine>

#include <memory>

namespace zafi {

class VideoSink;

// What every video view shows: one controller, in one output.
class VideoViewModel : public zafi::ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // An item with a videoSink property (VideoFrameItem) or a VideoSink.
    Q_PROPERTY(QObject* videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    Q_PROPERTY(bool initialized READ initialized NOTIFY playerChanged)
    Q_PROPERTY(double aspectRatio READ aspectRatio NOTIFY playerChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playerChanged)
public:
    explicit VideoViewModel(QObject* parent = nullptr) : ViewModel(parent) { }
    ~VideoViewModel() override;

    QObject* videoOutput() const { return _output; }
    void setVideoOutput(QObject* output);
    bool initialized() const { return _player && _player->isInitialized(); }
    double aspectRatio() const { return _player ? _player->aspectRatio() : 1.0; }
    bool playing() const { return _player && _player->isPlaying(); }
    // The controller shown, if any (tests, and screens that drive it).
    const std::shared_ptr<VideoPlayer>& player() const { return _player; }

signals:
    void videoOutputChanged();
    void playerChanged();

protected:
    void setPlayer(std::shared_ptr<VideoPlayer> player);

private:
    void detachSink();
    void attachSink();

    std::shared_ptr<VideoPlayer> _player;
    QPointer<QObject> _output;
    QPointer<VideoSink> _sink;
    QMetaObject::Connection _playerChanged;
};

} // namespace zafi
