/*
 * Connects the builder page to the question and validity providers. Question lists arrive through
 * present(), validity through setValid(), and taps go to the input controller instead of changing
 * the tiles here. The tile views are kept and refreshed in place while the number of questions
 * stays the same.
 */
#include "zafi_components/src/features/workout/presentation/session_builder_page_model.h"

#include "zafi_components/src/components_logging.h"
#include "zafi_components/src/features/workout/application/buildr_session_input_controller.h"
#include "zafi_components/src/features/workout/application/buildr_session_loading_controller.h"
#include "zafi_components/src/navigation/navigator.h"
#include "zafi_components/src/navigation/routes.h"
#include "zafi_components/src/persistence/module_keys_manager.h"

namespace zafi {

void SessionBuilderPageModel::attached()
{
    watch(buildrSessionInputControllerProvider, &SessionBuilderPageModel::present);
    _validity = container().listen(validWorkoutBuildrProvider, [this](bool valid) { setValid(valid); });
    setValid(container().read(validWorkoutBuildrProvider));
}

void SessionBuilderPageModel::present(const QList<WorkoutQuestion>& questions)
{
    if (questions.size() != _questions.size()) {
        // The old views are deleted at once, so a pointer from question() must not be kept across
        // a change of count.
        qDeleteAll(_questions);
        _questions.clear();
        for (qsizetype i = 0; i < questions.size(); ++i)
            _questions.append(new BuilderQuestionView(this));
    }
    for (qsizetype i = 0; i < questions.size(); ++i)
        _questions[i]->set(questions[i], questionEnabled(questions, i));
}

void SessionBuilderPageModel::setValid(bool valid)
{
    if (_valid == valid)
        return;
    _valid = valid;
    emit validChanged();
}

void SessionBuilderPageModel::toggle(int question, int answer)
{
    if (!isAttached() || status() != PageStatus::Data || question < 0 || question >= _questions.size())
        return;
    // A copy, so the answer passed on stays valid even if the toggle leads present() to replace
    // the tile's question.
    const WorkoutQuestion q = _questions[question]->value();
    if (answer < 0 || answer >= q.answers.size())
        return;
    container().notifier(buildrSessionInputControllerProvider).toggleAnswer(q.answers[answer], q.multipleChoice);
}

void SessionBuilderPageModel::buildSession()
{
    if (!isAttached() || !_valid)
        return;
    ++_currentKey;
    emit currentKeyChanged();
    // Both resets come before the push, so the loading page does not open on the previous
    // selection or workout.
    container().notifier(selectedWorkoutIdProvider).set(std::nullopt);
    container().invalidate(buildrSessionLoadingControllerProvider);
    navigator().push(SessionLoadingPage::route());
}

} // namespace zafi
