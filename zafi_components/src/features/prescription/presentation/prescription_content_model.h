#pragma once
// The prescription player (PrescriptionContent): one prescribed exercise played as a timed
// exercise, a count-down of its recommended duration started together with its looping video
// once the video is ready, and the player's controls.
//
// End action (the count-down reaches 0, or Next after stopping): the screen's customAction when
// one is given, else the preview of the next prescription. Back action (double tap on
// Previous): the previous prescription in place of this page, offered only when there is one.
//
//   PrescriptionContentModel { id: player; prescribedExercise: root.prescribedExercise
//                              file: root.file; index: root.index; customAction: root.customAction
//                              videoOutput: surface.output }
//   ZafiText { text: player.secondsText }
//   VideoPlayerControls { isPlaying: player.running; onTapPlay: player.togglePlay() ... }
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"
#include "zafi_components/src/common_widgets/media/video_view_models.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace zafi {

class CountDownTimer;

class PrescriptionContentModel : public VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    // Read once, when the view is complete: a PrescribedExercise, the cached copy of its video
    // (empty: the URL streams), its running position (none: a player placed by another feature)
    // and the action that replaces the preview (a function, or null).
    Q_PROPERTY(QVariant prescribedExercise MEMBER _exerciseValue NOTIFY fieldsChanged)
    Q_PROPERTY(QString file MEMBER _file NOTIFY fieldsChanged)
    Q_PROPERTY(QVariant index MEMBER _indexValue NOTIFY fieldsChanged)
    Q_PROPERTY(QJSValue customAction READ customAction WRITE setCustomAction NOTIFY fieldsChanged)

    Q_PROPERTY(QString name READ name NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList instructions READ instructions NOTIFY fieldsChanged)
    Q_PROPERTY(int seconds READ seconds NOTIFY secondsChanged)
    Q_PROPERTY(QString secondsText READ secondsText NOTIFY secondsChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool showCues READ showCues NOTIFY showCuesChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY fieldsChanged)
public:
    explicit PrescriptionContentModel(QObject* parent = nullptr);
    ~PrescriptionContentModel() override;

    QJSValue customAction() const { return _customAction; }
    void setCustomAction(const QJSValue& action)
    {
        _customAction = action;
        emit fieldsChanged();
    }
    QString name() const { return _exercise.name; }
    QStringList instructions() const;
    int seconds() const;
    QString secondsText() const;
    bool running() const;
    bool showCues() const { return _showCues; }
    bool canGoBack() const { return _canGoBack; }
    std::optional<int> position() const { return _index; }
    CountDownTimer* timer() const { return _timer.get(); }

    // Play/pause: starts count-down and video when stopped, stops both when running.
    Q_INVOKABLE void togglePlay();
    // Previous: back to the start of the exercise, playing.
    Q_INVOKABLE void restartExercise();
    // Next: stops, then the end action.
    Q_INVOKABLE void skip();
    // Double tap on Previous: the previous prescription, when there is one.
    Q_INVOKABLE void goBack();
    // The info/clock button: starts the count-down if stopped, stops it if running (video left
    // alone), and shows or hides the instructions.
    Q_INVOKABLE void toggleCues();
    // The page is going: nothing runs any more.
    Q_INVOKABLE void leave();

    void playTimerVideo();
    void stopTimerVideo();

signals:
    void fieldsChanged();
    void secondsChanged();
    void runningChanged();
    void showCuesChanged();

protected:
    void attached() override;

private:
    void endAction();
    void showNextPrescriptionDialog();

    QVariant _exerciseValue;
    QString _file;
    QVariant _indexValue;
    QJSValue _customAction;

    PrescribedExercise _exercise;
    std::optional<int> _index;
    bool _canGoBack = false;
    bool _showCues = false;
    bool _left = false;
    std::unique_ptr<CountDownTimer> _timer;
};

} // namespace zafi
