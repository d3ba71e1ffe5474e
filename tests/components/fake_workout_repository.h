/*
 * Answers workout requests from public fields that a test fills in beforehand. Each request method
 * logs its call straight away, then hands a copy of the chosen field to answer(), which delivers
 * it or throws after a short timer wait. Awaiting code therefore needs a running event loop.
 */
#pragma once
// A workout repository in memory: canned answers, a record of the calls in order, and answers
// that can fail.
#include "zafi_components/src/features/workout/data/workout_repository.h"

#include <QCoroTimer>
#include <QStringList>

#include <stdexcept>

namespace zafi::test {

class FakeWorkoutRepository final : public IWorkoutRepository {
public:
    TemplateAttributes attributes{
        .modality = {"Mobility", "Strength"}, .duration = {10, 20}, .areaOfBody = {"Core", "Full Body"}};
    QList<Equipment> equipment{{.id = 3, .label = "Dumbbells"}, {.id = 7, .label = "Kettlebell"}};
    QList<WorkoutTemplate> recommended;
    QList<WorkoutTemplate> all;
    Workout workout;
    bool fail = false;
    QStringList calls; // "name(arguments)"

    QCoro::Task<QList<Equipment>> fetchEquipment() override
    {
        calls.append(QStringLiteral("fetchEquipment()"));
        return answer(equipment);
    }
    QCoro::Task<TemplateAttributes> fetchTemplateAttributes() override
    {
        calls.append(QStringLiteral("fetchTemplateAttributes()"));
        return answer(attributes);
    }
    QCoro::Task<Workout> getWorkoutFromAttributes(http::QueryParameters query) override
    {
        QStringList pairs;
        // Pairs are logged unescaped in the query's own iteration order, so "duration" = "20"
        // appears as duration=20.
        for (const auto& [k, v] : query)
            pairs.append(k + '=' + v);
        calls.append(QStringLiteral("getWorkoutFromAttributes(%1)").arg(pairs.join('&')));
        return answer(workout);
    }
    QCoro::Task<QList<WorkoutTemplate>> getPregeneratedWorkouts(QString userId, std::optional<QString> tags) override
    {
        calls.append(QStringLiteral("getPregeneratedWorkouts(%1%2)").arg(userId, tags ? ", " + *tags : QString()));
        // Having a tags value is what selects `recommended`, even if its text is empty; without
        // one the answer is `all`.
        return answer(tags ? recommended : all);
    }
    QCoro::Task<Workout> getWorkout(QString userId, qint64 templateId) override
    {
        calls.append(QStringLiteral("getWorkout(%1, %2)").arg(userId).arg(templateId));
        return answer(workout);
    }

private:
    // The value is taken by copy and lives in the coroutine, so a test may change the field while
    // the answer is pending.
    template <class T>
    QCoro::Task<T> answer(T value)
    {
        // Read before the wait: switching `fail` during the delay affects later calls, not this
        // one.
        const bool failing = fail;
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        if (failing) {
            const std::runtime_error error("the fake backend fails");
            throw error;
        }
        co_return value;
    }
};

} // namespace zafi::test
