#pragma once
// Every call the module makes to the backend, in one table: the client it goes through, its
// method, path, subject and what a 404 answer means. Each operation is one call of its client's
// generic fetch, which reads its row here: `fetch` (zafi_api/src/operation_fetch.h) for the
// resource client, `fetchPayload` (zafi_components/src/services/request_envelope.h) for the
// request client.
//
// The subject of a resource-client operation begins its ApiClientError texts; that of a
// request-client operation is the error text of a failed answer that gives none. Paths and
// subjects may hold one placeholder in braces ("{id}"), which the operation's key fills in
// decimal. The subjects are texts of their own, not derived from the request: several leave out
// the "/api/v1" prefix of their path, and the relief subject keeps ":reliefId" as written (it is
// no placeholder).
#include "zafi_api/src/http/http_transport.h"

#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zafi {

// Named after the operations of the resources and of the workout and health-score repositories;
// the table below lists them in this order.
enum class Operation {
    getAssessments,
    getAssessment,
    getAssessmenstDimensions,
    getUserAssessmentsValues,
    submitAssessmentValue,
    getBodySegmentExercises,
    getPrescribedExercise,
    nextPage,
    getTheme,
    submitEvent,
    fetchEquipment,
    fetchTemplateAttributes,
    getWorkoutFromAttributes,
    getPregeneratedWorkouts,
    getWorkout,
    getUserHealthScore,
    getUserBodyFlags,
};

// The resource client ZafiApi (status 200, "result") or the request client ApiClient (status
// 200 to 299, the "success" envelope).
enum class Client { resource, request };

// What a 404 answer means: a failure like any status but 200, or "nothing found".
enum class NotFound { failure, nothing };

// What a 200 answer gives: its member "result" read as the operation's record, or nothing (the
// body is not read).
enum class Answer { result, none };

struct BackendOperation {
    Operation operation;
    std::string_view name;
    Client client;
    http::Method method;
    std::string_view path;
    std::string_view subject;
    NotFound notFound;
    Answer answer;
};

inline constexpr std::array kBackendOperations{
    // clang-format off
    //               operation                            name                        client            method              path                                                          subject                                      404                answer
    BackendOperation{Operation::getAssessments,           "getAssessments",           Client::resource, http::Method::get,  "/api/v1/assessments",                                        "GET /assessments",                          NotFound::failure, Answer::result},
    BackendOperation{Operation::getAssessment,            "getAssessment",            Client::resource, http::Method::get,  "/api/v1/assessments/{id}",                                   "GET /assessments/{id}",                     NotFound::nothing, Answer::result},
    BackendOperation{Operation::getAssessmenstDimensions, "getAssessmenstDimensions", Client::resource, http::Method::get,  "/api/v1/assessments_dimensions",                             "GET /api/v1/assessments_dimensions",        NotFound::failure, Answer::result},
    BackendOperation{Operation::getUserAssessmentsValues, "getUserAssessmentsValues", Client::resource, http::Method::get,  "/api/v1/assessment_values",                                  "GET /api/v1/assessment_values",             NotFound::failure, Answer::result},
    BackendOperation{Operation::submitAssessmentValue,    "submitAssessmentValue",    Client::resource, http::Method::post, "/api/v1/assessment_values",                                  "POST /api/v1/assessment_values",            NotFound::failure, Answer::none},
    BackendOperation{Operation::getBodySegmentExercises,  "getBodySegmentExercises",  Client::resource, http::Method::get,  "/api/v1/body_segments/body_segment_exercises",               "GET /body_segments/body_segment_exercises", NotFound::failure, Answer::result},
    BackendOperation{Operation::getPrescribedExercise,    "getPrescribedExercise",    Client::resource, http::Method::get,  "/api/v1/partner_exercises/{id}",                             "GET /api/v1/partner_exercises/{id}",        NotFound::nothing, Answer::result},
    BackendOperation{Operation::nextPage,                 "nextPage",                 Client::resource, http::Method::post, "/api/v1/relief/{reliefId}/next_page",                        "POST /api/v1/relief/:reliefId/next_page",   NotFound::failure, Answer::result},
    BackendOperation{Operation::getTheme,                 "getTheme",                 Client::resource, http::Method::get,  "/api/v1/theme",                                              "GET /theme/",                               NotFound::nothing, Answer::result},
    BackendOperation{Operation::submitEvent,              "submitEvent",              Client::resource, http::Method::post, "/api/v1/events",                                             "POST /api/v1/events",                       NotFound::failure, Answer::none},
    BackendOperation{Operation::fetchEquipment,           "fetchEquipment",           Client::request,  http::Method::get,  "/api/v1/exercises/equipment",                                "Error fetchEquipment",                      NotFound::failure, Answer::result},
    BackendOperation{Operation::fetchTemplateAttributes,  "fetchTemplateAttributes",  Client::request,  http::Method::get,  "/api/v1/workout_templates/attributes",                       "Error fetchTemplateAttributes",             NotFound::failure, Answer::result},
    BackendOperation{Operation::getWorkoutFromAttributes, "getWorkoutFromAttributes", Client::request,  http::Method::get,  "/api/v1/workout_templates/generate_workout_from_attributes", "Error getWorkoutFromAttributes",            NotFound::failure, Answer::result},
    BackendOperation{Operation::getPregeneratedWorkouts,  "getPregeneratedWorkouts",  Client::request,  http::Method::get,  "/api/v1/workout_templates/list",                             "Error getPregeneratedWorkouts",             NotFound::failure, Answer::result},
    BackendOperation{Operation::getWorkout,               "getWorkout",               Client::request,  http::Method::get,  "/api/v1/workout_templates/{templateId}/generate_workout",    "Error getWorkout",                          NotFound::failure, Answer::result},
    BackendOperation{Operation::getUserHealthScore,       "getUserHealthScore",       Client::request,  http::Method::get,  "/api/v1/movement_health/score",                              "Error getUserHealthScore",                  NotFound::failure, Answer::result},
    BackendOperation{Operation::getUserBodyFlags,         "getUserBodyFlags",         Client::request,  http::Method::get,  "/api/v1/body_segments/user_body_flags",                      "Error getUserBodyFlags",                    NotFound::failure, Answer::result},
    // clang-format on
};

[[nodiscard]] constexpr const BackendOperation& backendOperation(Operation operation)
{
    return kBackendOperations[std::size_t(operation)];
}

// `text` with its placeholder, if it has one, replaced by `key` in decimal; a text without one
// stays as written. A placeholder needs a key (asserted).
[[nodiscard]] QString fillPlaceholder(std::string_view text, std::optional<qint64> key);

namespace backend_operations_detail {

[[nodiscard]] constexpr std::size_t count(std::string_view text, char c)
{
    std::size_t n = 0;
    for (const char t : text)
        n += t == c ? 1 : 0;
    return n;
}

// Braces in pairs, or the text is no template.
[[nodiscard]] constexpr std::size_t placeholders(std::string_view text)
{
    return count(text, '{') == count(text, '}') ? count(text, '{') : 99;
}

[[nodiscard]] constexpr bool isRequestSubject(const BackendOperation& row)
{
    constexpr std::string_view error = "Error ";
    return row.subject.starts_with(error) && row.subject.substr(error.size()) == row.name;
}

// Each row sits at its operation's place; paths are the backend's; a resource-client subject
// begins with its method, a request-client one is "Error " and the name; the request client only
// GETs; a path or subject has one placeholder at most, and a subject's placeholder comes with one
// in the path (the key is then the request's).
[[nodiscard]] constexpr bool wellFormed()
{
    for (std::size_t i = 0; i < kBackendOperations.size(); ++i) {
        const BackendOperation& row = kBackendOperations[i];
        const std::string_view method = row.method == http::Method::get ? "GET " : "POST ";
        const bool keyed = placeholders(row.path) == 1;
        const bool subjectFits = row.client == Client::resource ? row.subject.starts_with(method)
                                                                : isRequestSubject(row) && row.method == http::Method::get &&
                                                                      row.notFound == NotFound::failure;
        if (std::size_t(row.operation) != i || !row.path.starts_with("/api/v1/") || !subjectFits || placeholders(row.path) > 1 ||
            placeholders(row.subject) > (keyed ? 1 : 0))
            return false;
    }
    return true;
}

} // namespace backend_operations_detail

static_assert(backend_operations_detail::wellFormed());

} // namespace zafi
