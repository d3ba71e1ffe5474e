#pragma once
// Where a video controller puts its pictures: the video views show the frame of their sink
// (VideoFrameItem), tests read it. Several sinks may show one controller.
#include <QImage>
#include <QObject>

namespace zafi {

class VideoSink : public QObject {
    Q_OBJECT
public:
    explicit VideoSink(QObject* parent = nullptr) : QObject(parent) { }
    ~VideoSink() override;

    void setFrame(const QImage& frame);
    [[nodiscard]] const QImage& frame() const { return _frame; }
    // Frames set so far.
    [[nodiscard]] int framesReceived() const { return _received; }
    // The largest the frames are shown (device pixels): the controller need not give larger
    // ones. Empty: unknown (frames as decoded).
    void setDisplaySize(QSize pixels);
    [[nodiscard]] QSize displaySize() const { return _displaySize; }

signals:
    void frameChanged();
    void displaySizeChanged();

private:
    QImage _frame;
    int _received = 0;
    QSize _displaySize;
};

} // namespace zafi
