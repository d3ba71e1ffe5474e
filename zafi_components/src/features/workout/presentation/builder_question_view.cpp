/*
 * Holds one question tile's state and passes the answers on to the child list model, which stays
 * the same object for the view's whole life.
 */
#include "zafi_components/src/features/workout/presentation/builder_question_view.h"

namespace zafi {

QSize answerButtonSize(const QString& questionType)
{
    if (questionType == QLatin1String("Equipment"))
        return {140, 40};
    if (questionType == QLatin1String("Body Area"))
        return {350, 53};
    if (questionType == QLatin1String("Focus"))
        return {93, 166};
    return {75, 75};
}

void BuilderQuestionView::set(const WorkoutQuestion& question, bool enabled)
{
    // An unchanged question returns early, so refreshing the whole list signals only the tiles
    // that differ.
    if (question == _question && enabled == _enabled)
        return;
    _question = question;
    _enabled = enabled;
    _answers->setAnswers(question.answers);
    emit changed();
}

} // namespace zafi
