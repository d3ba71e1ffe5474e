/*
 * Words each failure once as text and keeps a UTF-8 copy, so what() returns a pointer valid while
 * the error lives.
 */
#include "zafi_api/src/api_client_error.h"

#include <utility>

namespace zafi {

// _what converts the member because `cause` is already moved from; this needs _cause declared
// before _what.
ApiClientError::ApiClientError(QString cause) : _cause(std::move(cause)), _what(_cause.toUtf8()) { }

ApiClientError ApiClientError::unexpectedStatus(const QString& subject, int statusCode, const QString& body)
{
    return ApiClientError(subject + QStringLiteral(" returned status ") + QString::number(statusCode) +
                          QStringLiteral(" with the following response: \"") + body + u'"');
}

ApiClientError ApiClientError::invalidResponse(const QString& subject, const QString& body)
{
    return ApiClientError(subject + QStringLiteral(" returned invalid response \"") + body + u'"');
}

} // namespace zafi
