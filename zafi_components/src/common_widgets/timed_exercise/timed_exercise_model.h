#pragma once
// A screen's timed exercise as QML sees it: the engine made from the fields set in QML, its
// video shown through VideoSurface. A feature's view model may derive from it and override
// setup() / content() / hasBackAction() / endAction() / backAction() (PrescriptionContentModel
// does), or a page may use it as it is:
//
//   TimedExerciseModel { id: model; form: TimedExerciseModel.Prescription; videoUrl: ...; length: 30
//                        canGoBack: index > 0; videoOutput: surface.output
//                        onEnded: ...; onBack: ... }
//   TimedExerciseCountDown { engine: model.engine; color: App.colors.prescriptions }
#include "zafi_components/src/common_widgets/media/video_view_model.h"
#include "zafi_components/src/common_widgets/timed_exercise/timed_exercise.h"

#include <QQmlEngine>

namespace zafi {

class TimedExerciseModel : public zafi::VideoViewModel {
    Q_OBJECT
    QML_ELEMENT
    // All read once, when the view is complete.
    Q_PROPERTY(Form form MEMBER _form NOTIFY fieldsChanged)
    Q_PROPERTY(QString videoUrl MEMBER _videoUrl NOTIFY fieldsChanged)
    Q_PROPERTY(QString videoFile MEMBER _videoFile NOTIFY fieldsChanged)
    Q_PROPERTY(QString nameAudioUrl MEMBER _nameAudioUrl NOTIFY fieldsChanged)
    Q_PROPERTY(QString formTipsAudioUrl MEMBER _formTipsAudioUrl NOTIFY fieldsChanged)
    Q_PROPERTY(int length MEMBER _length NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList instructions MEMBER _instructions NOTIFY fieldsChanged)
    Q_PROPERTY(bool canGoBack MEMBER _canGoBack NOTIFY fieldsChanged)
    // What the system's media controls show: the exercise's name, the session, its picture.
    Q_PROPERTY(QString title MEMBER _title NOTIFY fieldsChanged)
    Q_PROPERTY(QString artist MEMBER _artist NOTIFY fieldsChanged)
    Q_PROPERTY(QString artUrl MEMBER _artUrl NOTIFY fieldsChanged)
    Q_PROPERTY(zafi::TimedExercise* engine READ engine NOTIFY engineChanged)
public:
    enum Form { Prescription, Workout };
    Q_ENUM(Form)

    explicit TimedExerciseModel(QObject* parent = nullptr) : VideoViewModel(parent) { }
    ~TimedExerciseModel() override;

    TimedExercise* engine() const { return _engine.get(); }
    // The page starts leaving: everything stops now.
    Q_INVOKABLE void leave();

signals:
    void fieldsChanged();
    void engineChanged();
    void ended();
    void back();

protected:
    void attached() override;
    virtual TimedExerciseSetup setup() const;
    virtual TimedExerciseContent content() const;
    // Read once, when the engine is made: whether there is a back action (the double tap).
    virtual bool hasBackAction() const { return _canGoBack; }
    virtual void endAction() { emit ended(); }
    virtual void backAction() { emit back(); }

private:
    Form _form = Prescription;
    QString _videoUrl;
    QString _videoFile;
    QString _nameAudioUrl;
    QString _formTipsAudioUrl;
    int _length = 0;
    QStringList _instructions;
    bool _canGoBack = false;
    QString _title;
    QString _artist;
    QString _artUrl;
    std::unique_ptr<TimedExercise> _engine;
};

} // namespace zafi
