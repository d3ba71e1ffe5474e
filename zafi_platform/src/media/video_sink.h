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

signals:
    void frameChanged();

private:
    QImage _frame;
    int _received = 0;
};

} // namespace zafi
