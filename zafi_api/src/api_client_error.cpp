/*
 * Words the failures for backend answers that an operation cannot use. A subject from
 * messageSubject goes into one of the two factories together with the body, and the status where
 * that matters; both end in the same constructor. The subjects are fixed texts, except for the two
 * that append an id.
 */
#include "zafi_api/src/api_client_error.h"

#include <utility>

namespace zafi {

// The UTF-8 copy is kept because what() hands out a pointer that must stay valid as long as the
// exception. It is made from the member, as the parameter has been moved from by then.
ApiClientError::ApiClientError(QString cause) : _cause(std::move(cause)), _what(_cause.toUtf8()) { }

ApiClientError ApiClientError::unexpectedStatus(const QString& subject, int statusCode, const QString& body)
{
    // The body is quoted whole and unescaped: id 7, status 404 and body gone give GET
    // /assessments/7 returned status 404 with the following response: "gone".
    return ApiClientError(subject + QStringLiteral(" returned status ") + QString::number(statusCode) +
                          QStringLiteral(" with the following response: \"") + body + u'"');
}

ApiClientError ApiClientError::invalidResponse(const QString& subject, const QString& body)
{
    return ApiClientError(subject + QStringLiteral(" returned invalid response \"") + body + u'"');
}

namespace messageSubject {
QString getAssessments()
{
    return QStringLiteral("GET /assessments");
}
QString getAssessment(qint64 id)
{
    return QStringLiteral("GET /assessments/") + QString::number(id);
}
QString getAssessmenstDimensions()
{
    return QStringLiteral("GET /api/v1/assessments_dimensions");
}
QString getUserAssessmentsValues()
{
    return QStringLiteral("GET /api/v1/assessment_values");
}
QString submitAssessmentValue()
{
    return QStringLiteral("POST /api/v1/assessment_values");
}
QString getBodySegmentExercises()
{
    return QStringLiteral("GET /body_segments/body_segment_exercises");
}
QString getPrescribedExercise(qint64 id)
{
    return QStringLiteral("GET /api/v1/partner_exercises/") + QString::number(id);
}
QString nextPage()
{
    return QStringLiteral("POST /api/v1/relief/:reliefId/next_page");
}
QString getTheme()
{
    return QStringLiteral("GET /theme/");
}
QString submitEvent()
{
    return QStringLiteral("POST /api/v1/events");
}
} // namespace messageSubject

} // namespace zafi
