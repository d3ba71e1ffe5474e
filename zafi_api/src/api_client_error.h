#pragma once
// The resource client's one failure type: the backend answered, but not as the operation
// expects. The two message forms and the message subject of every resource operation live
// here, so that all resources word their failures the same way.
#include <QByteArray>
#include <QString>

#include <exception>

namespace zafi {

class ApiClientError : public std::exception {
public:
    explicit ApiClientError(QString cause);

    // `<subject> returned status <status> with the following response: "<body>"`
    [[nodiscard]] static ApiClientError unexpectedStatus(const QString& subject, int statusCode, const QString& body);
    // `<subject> returned invalid response "<body>"`
    [[nodiscard]] static ApiClientError invalidResponse(const QString& subject, const QString& body);

    [[nodiscard]] const QString& cause() const noexcept { return _cause; }
    [[nodiscard]] QString toString() const { return _cause; }
    [[nodiscard]] const char* what() const noexcept override { return _what.constData(); }

private:
    QString _cause;
    QByteArray _what;
};

// Throws `Failure` (a repository's own failure type) in place of the exception being handled,
// which the failure carries as its nested exception (std::rethrow_if_nested). Call it from a
// catch block.
template <class Failure>
[[noreturn]] void throwInPlaceOf()
{
    std::throw_with_nested(Failure());
}

// Message subjects of the resource operations, named after the operations. They are texts of
// their own, not derived from the request: several leave out the "/api/v1" prefix of their
// path, and the relief subject keeps the placeholder ":reliefId" instead of the id.
namespace messageSubject {
[[nodiscard]] QString getAssessments(); // GET /api/v1/assessments
[[nodiscard]] QString getAssessment(qint64 id); // GET /api/v1/assessments/<id>
[[nodiscard]] QString getAssessmenstDimensions(); // GET /api/v1/assessments_dimensions
[[nodiscard]] QString getUserAssessmentsValues(); // GET /api/v1/assessment_values
[[nodiscard]] QString submitAssessmentValue(); // POST /api/v1/assessment_values
[[nodiscard]] QString getBodySegmentExercises(); // GET /api/v1/body_segments/body_segment_exercises
[[nodiscard]] QString getPrescribedExercise(qint64 id); // GET /api/v1/partner_exercises/<id>
[[nodiscard]] QString nextPage(); // POST /api/v1/relief/<id>/next_page
[[nodiscard]] QString getTheme(); // GET /api/v1/theme
[[nodiscard]] QString submitEvent(); // POST /api/v1/events
} // namespace messageSubject

} // namespace zafi
