#pragma once
// VideoSliderValues: the assessment's video, paused on its current frame, over a slider from 0
// to the video's whole seconds. Letting go of the slider at v answers the whole part of v and
// shows the frame of that second.
#include "zafi_components/src/common_widgets/media/video_view_model.h"

namespace zafi {

class VideoSliderValuesModel : public zafi::VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString videoUrl MEMBER _url NOTIFY videoUrlChanged)
    Q_PROPERTY(int maximum READ maximum NOTIFY playerChanged) // whole seconds
    Q_PROPERTY(double sliderValue READ sliderValue NOTIFY sliderValueChanged)
public:
    explicit VideoSliderValuesModel(QObject* parent = nullptr) : VideoViewModel(parent) { }
    ~VideoSliderValuesModel() override;

    int maximum() const;
    double sliderValue() const { return _sliderValue; }
    Q_INVOKABLE void dragCompleted(double value);

signals:
    void videoUrlChanged();
    void sliderValueChanged();
    void valueChosen(const QString& value);

protected:
    // Plays the cached copy when there is one; otherwise streams the URL and, once the player
    // is ready, fetches it into the cache in the background.
    void attached() override;

private:
    QString _url;
    double _sliderValue = 0;
};

} // namespace zafi
