#pragma once
// The workout feature's door to the backend: five GET requests through the request client of
// the moment, answers unwrapped from the backend's envelope and read as workout records. No
// cache, no state. Every failure reaches the caller as GeneralError
// (zafi_components/src/services/request_envelope.h).
#include "zafi_api/src/http/http_transport.h"
#include "zafi_components/src/features/workout/domain/equipment.h"
#include "zafi_components/src/features/workout/domain/template_attributes.h"
#include "zafi_components/src/features/workout/domain/workout.h"
#include "zafi_components/src/features/workout/domain/workout_template.h"
#include "zafi_state/src/core.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace zafi {

class IWorkoutRepository {
public:
    virtual ~IWorkoutRepository() = default;

    // "/api/v1/exercises/equipment"
    [[nodiscard]] virtual QCoro::Task<QList<Equipment>> fetchEquipment() = 0;
    // "/api/v1/workout_templates/attributes"
    [[nodiscard]] virtual QCoro::Task<TemplateAttributes> fetchTemplateAttributes() = 0;
    // "/api/v1/workout_templates/generate_workout_from_attributes" with exactly these query
    // parameters, in their order.
    [[nodiscard]] virtual QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters queryParameters) = 0;
    // "/api/v1/workout_templates/list?user_id=<userId>[&tags=<tags>]"
    [[nodiscard]] virtual QCoro::Task<QList<WorkoutTemplate>>
    getPregeneratedWorkouts(QString userId, std::optional<QString> tags = std::nullopt) = 0;
    // "/api/v1/workout_templates/<templateId>/generate_workout?user_id=<userId>"
    [[nodiscard]] virtual QCoro::Task<Workout> getWorkout(QString userId, qint64 templateId) = 0;
};

class WorkoutRepository final : public IWorkoutRepository {
public:
    // `container` is where the request client is read, at the start of every operation; it
    // owns this repository (through workoutRepositoryProvider), so it outlives it.
    explicit WorkoutRepository(state::Container& container) : _container(container) { }

    QCoro::Task<QList<Equipment>> fetchEquipment() override;
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override;
    QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters queryParameters) override;
    QCoro::Task<QList<WorkoutTemplate>> getPregeneratedWorkouts(QString userId,
                                                                std::optional<QString> tags = std::nullopt) override;
    QCoro::Task<Workout> getWorkout(QString userId, qint64 templateId) override;

private:
    state::Container& _container;
};

// Kept for the life of the module.
extern const state::Provider<std::shared_ptr<IWorkoutRepository>> workoutRepositoryProvider;

} // namespace zafi
