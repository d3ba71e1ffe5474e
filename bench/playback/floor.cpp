// The floor for playback: the least program that shows a video on this renderer. A QMediaPlayer
// (ffmpeg backend) hands frames to a QVideoSink; each becomes a QImage that one painted item
// draws in a bare Qt Quick window. At the end of the media it starts again (the backend ignores
// loops), as the module's player does. Its sound plays when the system has an output device.
//   zafi-playback-floor FILE
#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

class FrameItem : public QQuickPaintedItem {
public:
    void setImage(const QImage& image)
    {
        _image = image;
        update();
    }
    void paint(QPainter* painter) override
    {
        if (_image.isNull())
            return;
        const QSizeF scaled = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatio);
        const QRectF target((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
        painter->drawImage(target, _image);
    }

private:
    QImage _image;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QGuiApplication app(argc, argv);
    if (app.arguments().size() < 2)
        return 2;
    QQuickView view;
    view.setColor(Qt::white);
    view.resize(390, 844);
    auto* item = new FrameItem;
    item->setParentItem(view.contentItem());
    item->setSize(QSizeF(390, 390 * 9.0 / 16.0));
    QMediaPlayer player;
    if (!QMediaDevices::audioOutputs().isEmpty()) // with a device only, as the module (Qt 6.4 crashes without one)
        player.setAudioOutput(new QAudioOutput(QMediaDevices::defaultAudioOutput(), &player));
    QVideoSink sink;
    player.setVideoSink(&sink);
    QObject::connect(&sink, &QVideoSink::videoFrameChanged, item, [item](const QVideoFrame& frame) {
        if (frame.isValid())
            item->setImage(frame.toImage());
    });
    QObject::connect(&player, &QMediaPlayer::mediaStatusChanged, &player, [&player](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::EndOfMedia)
            QTimer::singleShot(0, &player, [&player] {
                player.setPosition(0);
                player.play();
            });
    });
    player.setSource(QUrl::fromUserInput(app.arguments().at(1), QDir::currentPath(), QUrl::AssumeLocalFile));
    player.play();
    view.show();
    return app.exec();
}
