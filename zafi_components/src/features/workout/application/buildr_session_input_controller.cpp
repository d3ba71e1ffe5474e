/*
 * Loads the builder's questions and then keeps the user's answers inside that same list. A tap
 * publishes a new list with the answer changed, and the query getters read the selection back out
 * of the current one, so there is no second record of what is selected. The validity provider
 * watches this state and is worked out again when it changes.
 */
#include "zafi_components/src/features/workout/application/buildr_session_input_controller.h"

#include "zafi_components/src/features/workout/data/workout_repository.h"

namespace zafi {

const state::Provider<bool> validWorkoutBuildrProvider =
    state::Provider<bool>::autoDispose("validWorkoutBuildrProvider", [](state::Ref& ref) {
        const state::AsyncValue<QList<WorkoutQuestion>> questions = ref.watch(buildrSessionInputControllerProvider);
        return validWorkoutBuildr(questions.hasValue() ? questions.value() : QList<WorkoutQuestion>{});
    });

QCoro::Task<QList<WorkoutQuestion>> BuildrSessionInputController::build()
{
    const std::shared_ptr<IWorkoutRepository> repository = ref().watch(workoutRepositoryProvider);
    // The requests run one after the other; if this one throws, the build fails before the
    // equipment is asked for.
    QCoro::Task<TemplateAttributes> attributesRequest = repository->fetchTemplateAttributes();
    const TemplateAttributes attributes = co_await std::move(attributesRequest);
    QCoro::Task<QList<Equipment>> equipmentRequest = repository->fetchEquipment();
    const QList<Equipment> equipment = co_await std::move(equipmentRequest);
    QList<WorkoutQuestion> built = buildWorkoutQuestions(attributes, equipment);
    co_return built;
}

QList<WorkoutQuestion> BuildrSessionInputController::questions() const
{
    const state::AsyncValue<QList<WorkoutQuestion>>& current = state();
    return current.hasValue() ? current.value() : QList<WorkoutQuestion>{};
}

void BuildrSessionInputController::toggleAnswer(const QuestionAnswer& answer, bool multipleChoice)
{
    // A state may hold a value and still be loading. A tap is dropped then, because the list being
    // built would replace it.
    if (!state().hasValue() || state().isLoading())
        return;
    // The zafi:: is needed: inside the class the plain name finds this method, not the free
    // function.
    setState(state::AsyncValue<QList<WorkoutQuestion>>::data(zafi::toggleAnswer(questions(), answer, multipleChoice)));
}

http::QueryParameters BuildrSessionInputController::selected() const
{
    return selectedAnswersQuery(questions());
}

http::QueryParameters BuildrSessionInputController::selectedEquipment() const
{
    return selectedEquipmentQuery(questions());
}

} // namespace zafi
