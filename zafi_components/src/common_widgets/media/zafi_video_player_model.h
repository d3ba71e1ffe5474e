#pragma once
#include "zafi_components/src/common_widgets/media/video_view_model.h"
#include "zafi_platform/src/media/video_player.h"

#include <QQmlEngine>
#include <QString>

namespace zafi {

// ZafiVideoPlayer: its own controller, on `file` when given (a cached copy), else on `url`;
// looping, sound untouched, playback requested as initialisation starts. Both fields are read
// once, when the view is complete: the controller is never swapped. Released with the view.
// A controller that fails to initialise leaves the view loading.
class ZafiVideoPlayerModel : public zafi::VideoViewModel {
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

} // namespace zafi
