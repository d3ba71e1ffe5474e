// The floors for playback: the least programs that show a video on this renderer, in a bare
// Qt Quick window (390x844, white), the picture fitted into a 390x375 box as the module's
// exercise view shows it. At the end of the media each starts again (the backend ignores loops),
// as the module's player does. Sound plays when the system has an output device.
//
//   zafi-playback-floor [--qml] [--probe] FILE
//
// Default: a QMediaPlayer (ffmpeg backend) hands frames to a QVideoSink; each becomes a QImage
// that one painted item draws. --qml: a bare MediaPlayer + VideoOutput in QML (floor.qml).
// --probe: after every frame, logs whether the picture's box shows a picture (frame_probe.h).
#include "../support/frame_probe.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QPainter>
#include <QQuickItem>
#include <QQuickPaintedItem>
#include <QQuickView>
#include <QTimer>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <functional>

namespace {

constexpr QSize kBox(390, 375);

class FrameItem : public QQuickPaintedItem {
public:
    void setImage(const QImage& image)
    {
        _image = image;
        update();
    }
    // Where the picture lies in the item.
    QRectF pictureRect() const
    {
        if (_image.isNull())
            return {};
        const QSizeF scaled = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatio);
        return QRectF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled.width(), scaled.height());
    }
    void paint(QPainter* painter) override
    {
        if (!_image.isNull())
            painter->drawImage(pictureRect(), _image);
    }

private:
    QImage _image;
};

// Logs after every frame whether `box()` (scene coordinates) shows a picture.
void probeFrames(QQuickView& view, std::function<QRectF()> box)
{
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&view, box = std::move(box)] {
        const QRectF rect = box();
        if (rect.isEmpty())
            return;
        const qreal dpr = view.devicePixelRatio();
        const QRect pixels(QPointF(rect.topLeft() * dpr).toPoint(), QPointF(rect.bottomRight() * dpr).toPoint());
        qInfo("%s", zafi::bench::probeLine(zafi::bench::showsPicture(view.grabWindow(), pixels)));
    });
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool qml = args.removeAll(QStringLiteral("--qml")) > 0;
    const bool probe = args.removeAll(QStringLiteral("--probe")) > 0;
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: zafi-playback-floor [--qml] [--probe] FILE\n");
        return 2;
    }
    const QUrl source = QUrl::fromUserInput(args.first(), QDir::currentPath(), QUrl::AssumeLocalFile);
    // With a device only, as the module (Qt 6.4 crashes playing sound without one).
    const bool sound = !QMediaDevices::audioOutputs().isEmpty();
    QQuickView view;
    view.setColor(Qt::white);
    view.resize(390, 844);

    if (qml) {
        view.setInitialProperties({{QStringLiteral("videoSource"), source}, {QStringLiteral("sound"), sound}});
        view.setSource(QUrl(QStringLiteral("qrc:/playback/floor.qml")));
        if (view.status() != QQuickView::Ready)
            return 1;
        QQuickItem* output = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("video"));
        if (probe && output)
            probeFrames(view, [output] { return output->mapRectToScene(output->property("contentRect").toRectF()); });
        view.show();
        return app.exec();
    }

    auto* item = new FrameItem;
    item->setParentItem(view.contentItem());
    item->setSize(kBox);
    QMediaPlayer player;
    if (sound)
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
    if (probe)
        probeFrames(view, [item] { return item->mapRectToScene(item->pictureRect()); });
    player.setSource(source);
    player.play();
    view.show();
    return app.exec();
}
