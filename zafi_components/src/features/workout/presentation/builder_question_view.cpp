/*
 * Fills one builder tile from its question and sizes its answer buttons by the question's id.
 */
#include "zafi_components/src/features/workout/presentation/builder_question_view.h"

#include "zafi_components/src/features/workout/domain/session_builder_rules.h"

namespace zafi {

QSize answerButtonSize(qint64 questionId)
{
    switch (BuilderQuestion(questionId)) {
    case BuilderQuestion::equipment: return {140, 40};
    case BuilderQuestion::bodyArea: return {350, 53};
    case BuilderQuestion::focus: return {93, 166};
    case BuilderQuestion::time: break;
    }
    return {75, 75};
}

void BuilderQuestionView::set(const WorkoutQuestion& question, bool enabled)
{
    // The page sets all tiles on each change, so a tile whose question and enabled state are the
    // same stays silent.
    if (question == _question && enabled == _enabled)
        return;
    _question = question;
    _enabled = enabled;
    _answers->setAnswers(question.answers);
    emit changed();
}

} // namespace zafi
