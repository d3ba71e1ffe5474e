#pragma once
// The models behind the video views (qml/): which controller a view shows and what state it is
// in. A view hands its VideoFrameItem to `videoOutput`; frames of the controller go there.
//
//   ZafiVideoPlayerModel { url: root.url; file: root.file; videoOutput: surface.output }
//   // QML binds to initialized, aspectRatio, playing (and loading / hasError where given)
#include "zafi_components/src/app/view_model.h"
#include "zafi_platform/src/media/video_player.h"
#include "zafi_state/src/core.h"

#include <QPointer>
#include <QQmlEngine>

#include <memory>

class QVideoSink;

namespace zafi {

// What every video view shows: one controller, in one output.
class VideoViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    // An item with a videoSink property (VideoFrameItem, VideoOutput) or a QVideoSink.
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
    QPointer<QVideoSink> _sink;
    QMetaObject::Connection _playerChanged;
};

// ZafiVideoPlayer: its own controller, on `file` when given (a cached copy), else on `url`;
// looping, sound untouched, playback requested as initialisation starts. Both fields are read
// once, when the view is complete: the controller is never swapped. Released with the view.
// A controller that fails to initialise leaves the view loading.
class ZafiVideoPlayerModel : public VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url MEMBER _url NOTIFY fieldsChanged)
    Q_PROPERTY(QString file MEMBER _file NOTIFY fieldsChanged)
public:
    explicit ZafiVideoPlayerModel(QObject* parent = nullptr) : VideoViewModel(parent) { }
    ~ZafiVideoPlayerModel() override;

    const VideoPlayerOptions playerOptions;

signals:
    void fieldsChanged();

protected:
    void attached() override;

private:
    QString _url;
    QString _file;
};

// CachedVideoPlayer: the cache lookup of `url` (cachedFileProvider). While it loads the view
// shows its placeholder; with a value, a ZafiVideoPlayer on `file` (empty on a miss: the URL
// streams); on an error, the error text.
class CachedVideoPlayerModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString file READ file NOTIFY changed)
public:
    explicit CachedVideoPlayerModel(QObject* parent = nullptr) : ViewModel(parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }
    // The cached copy's local path; empty on a miss.
    QString file() const { return _file; }

signals:
    void urlChanged();
    void changed();

protected:
    void attached() override { watch(); }

private:
    void watch();

    QString _url;
    bool _loading = true;
    bool _hasError = false;
    QString _file;
    state::Subscription _lookup;
};

// CachedVideoPlayerWidget: the shared, muted, looping controller of `url`
// (videoPlayerNotifierProvider). Views of one URL share it; it stops when the last goes.
class CachedVideoPlayerWidgetModel : public VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY stateChanged)
public:
    explicit CachedVideoPlayerWidgetModel(QObject* parent = nullptr) : VideoViewModel(parent) { }

    QString url() const { return _url; }
    void setUrl(const QString& url);
    bool loading() const { return _loading; }
    bool hasError() const { return _hasError; }

signals:
    void urlChanged();
    void stateChanged();

protected:
    void attached() override { watch(); }

private:
    void watch();

    QString _url;
    bool _loading = true;
    bool _hasError = false;
    state::Subscription _controller;
};

} // namespace zafi
