#pragma once
// What the prescription screens need from the backend: the user's body segments with their
// prescribed exercises, and one prescribed exercise. Backend failures (ApiClientError) become
// the operation's own failure type, carrying the replaced error as its nested exception;
// transport errors pass through unchanged.
#include "zafi_api/src/models/prescriptions/body_segment_exercise.h"
#include "zafi_api/src/models/prescriptions/prescribed_exercise.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <memory>

namespace zafi {

class ZafiApi;

struct GetBodySegmentExercisesFailure : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "GetBodySegmentExercisesFailure"; }
};
struct GetPrescribedExerciseFailure : std::exception {
    [[nodiscard]] const char* what() const noexcept override { return "GetPrescribedExerciseFailure"; }
};

// A cheap value: copies share the one client, which a running operation keeps until it ends;
// an operation may outlive the repository it was called on.
class PrescriptionsRepository {
public:
    explicit PrescriptionsRepository(std::shared_ptr<const ZafiApi> apiClient) : _apiClient(std::move(apiClient)) { }

    // The user's segments that have at least one prescribed exercise, in the backend's order.
    [[nodiscard]] QCoro::Task<QList<BodySegmentExercise>> getBodySegmentExercises(QString userId) const;
    // GetPrescribedExerciseFailure also when the backend knows no such exercise (404).
    [[nodiscard]] QCoro::Task<PrescribedExercise> getPrescribedExercise(qint64 id) const;

    [[nodiscard]] const std::shared_ptr<const ZafiApi>& apiClient() const noexcept { return _apiClient; }
    friend bool operator==(const PrescriptionsRepository&, const PrescriptionsRepository&) = default;

private:
    std::shared_ptr<const ZafiApi> _apiClient;
};

} // namespace zafi
