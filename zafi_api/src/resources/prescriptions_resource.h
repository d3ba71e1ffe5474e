#pragma once
// The prescription requests of the resource client (see AssessmentsResource for how answers are
// judged).
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace zafi {

class ZafiApi;

class PrescriptionsResource {
public:
    explicit PrescriptionsResource(const ZafiApi& apiClient) : _apiClient(apiClient) { }

    // GET "/api/v1/body_segments/body_segment_exercises?user_id=<userId>&exclude_all_equipment=true":
    // the user's body segments with their prescribed exercises, in the backend's order.
    [[nodiscard]] QCoro::Task<QList<BodySegmentExercise>> getBodySegmentExercises(const QString& userId) const;
    // GET "/api/v1/partner_exercises/<id>": the exercise; nullopt when the backend answers 404.
    [[nodiscard]] QCoro::Task<std::optional<PrescribedExercise>> getPrescribedExercise(qint64 id) const;

private:
    const ZafiApi& _apiClient;
};

} // namespace zafi
