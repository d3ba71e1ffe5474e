#pragma once
// The session builder's four questions, loaded from the backend's attribute lists and equipment,
// and the user's answers to them.
#include "zafi_components/src/features/workout/domain/session_builder_rules.h"
#include "zafi_state/src/container.h"

namespace zafi {

class BuildrSessionInputController : public state::AsyncNotifier<QList<WorkoutQuestion>> {
public:
    // A tap on `answer`; `multipleChoice` is its question's flag. Does nothing before the
    // questions are there.
    void toggleAnswer(const QuestionAnswer& answer, bool multipleChoice);
    // The single-choice answers and the selected equipment as query parameters.
    [[nodiscard]] http::QueryParameters selected() const;
    [[nodiscard]] http::QueryParameters selectedEquipment() const;

protected:
    QCoro::Task<QList<WorkoutQuestion>> build() override;

private:
    [[nodiscard]] QList<WorkoutQuestion> questions() const;
};

inline const auto buildrSessionInputControllerProvider =
    state::AsyncNotifierProvider<BuildrSessionInputController>::autoDispose("buildrSessionInputControllerProvider");

// Whether "BUILD SESSION" is enabled (validWorkoutBuildr over the current list; true while
// nothing is loaded).
extern const state::Provider<bool> validWorkoutBuildrProvider;

} // namespace zafi
