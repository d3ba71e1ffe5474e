#pragma once
// The request client: GET requests under the backend's base URL with the default
// "authorization" header, bodies decoded as JSON, any status outside 200 to 299 raised. The
// workout and health-score repositories read its answers themselves. Cheap to create (two
// texts); make a new one whenever the module keys may have changed.
#include "zafi_api/src/http/http_transport.h"
#include "zafi_platform/src/json.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>

namespace zafi {

struct RequestClientResponse {
    int statusCode = 0;
    // The body decoded as JSON, whatever its content type; an empty body as null.
    json::value data;
};

// The backend answered, but outside 200 to 299 (badStatus) or with a body that is not JSON
// (badBody). Requests that get no answer at all raise
// http::TransportError instead.
class RequestClientError : public std::exception {
public:
    enum class Reason { badStatus, badBody };

    RequestClientError(Reason reason, int statusCode, QString message);

    [[nodiscard]] Reason reason() const noexcept { return _reason; }
    [[nodiscard]] int statusCode() const noexcept { return _statusCode; }
    [[nodiscard]] const QString& message() const noexcept { return _message; }
    [[nodiscard]] QString toString() const { return _message; }
    [[nodiscard]] const char* what() const noexcept override { return _what.constData(); }

private:
    Reason _reason;
    int _statusCode;
    QString _message;
    QByteArray _what;
};

class ApiClient {
public:
    // A `language` (a BCP 47 tag) is sent as "accept-language"; without one the header is not.
    ApiClient(QString baseUrl, const QString& apiKey, const QString& language = QString());

    // GET the joined URL (see url()) with the default headers.
    [[nodiscard]] QCoro::Task<RequestClientResponse> get(const QString& path,
                                                         const http::QueryParameters& queryParameters = {}) const;

    // The URL of a request. A path beginning with "http:" or "https:" is the URL; any other is
    // appended to the base URL text as it stands (a path of the base URL is kept). When the
    // result splits at ":/" into exactly two pieces, each "//" of the second piece becomes
    // "/". The parameters follow after "?", or after "&" when there is a "?" already; last,
    // "." and ".." segments of the path are resolved.
    [[nodiscard]] QUrl url(const QString& path, const http::QueryParameters& queryParameters = {}) const;

    [[nodiscard]] const QString& baseUrl() const noexcept { return _baseUrl; }
    // "authorization" = "Apikey " + the API key, and "accept-language" when there is a language.
    [[nodiscard]] const http::HttpHeaders& defaultHeaders() const noexcept { return _defaultHeaders; }

private:
    QString _baseUrl;
    http::HttpHeaders _defaultHeaders;
};

} // namespace zafi
