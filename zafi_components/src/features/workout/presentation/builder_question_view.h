#pragma once
// What one tile of the session builder shows: its question, the answers selected so far, whether
// it can be opened, and its answer buttons with their size.
#include "zafi_components/src/features/workout/domain/workout_question.h"
#include "zafi_components/src/features/workout/presentation/builder_answers_model.h"

#include <QSize>

namespace zafi {

// The answer button of a question (BuilderQuestion): equipment 140x40, body area 350x53, focus
// 93x166, any other (time) 75x75.
[[nodiscard]] QSize answerButtonSize(qint64 questionId);

class BuilderQuestionView : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString type READ type NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString question READ question NOTIFY changed)
    Q_PROPERTY(QString answersSelected READ answersSelected NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(bool multipleChoice READ multipleChoice NOTIFY changed)
    Q_PROPERTY(int buttonWidth READ buttonWidth NOTIFY changed)
    Q_PROPERTY(int buttonHeight READ buttonHeight NOTIFY changed)
    Q_PROPERTY(zafi::BuilderAnswersModel* answers READ answers CONSTANT)
public:
    explicit BuilderQuestionView(QObject* parent = nullptr) : QObject(parent), _answers(new BuilderAnswersModel(this)) { }

    void set(const WorkoutQuestion& question, bool enabled);
    const WorkoutQuestion& value() const { return _question; }

    QString type() const { return _question.type; }
    QString icon() const { return _question.icon; }
    QString question() const { return _question.question; }
    QString answersSelected() const { return _question.answersSelected; }
    bool enabled() const { return _enabled; }
    bool multipleChoice() const { return _question.multipleChoice; }
    int buttonWidth() const { return answerButtonSize(_question.id).width(); }
    int buttonHeight() const { return answerButtonSize(_question.id).height(); }
    BuilderAnswersModel* answers() const { return _answers; }

signals:
    void changed();

private:
    WorkoutQuestion _question;
    bool _enabled = false;
    BuilderAnswersModel* _answers;
};

} // namespace zafi
