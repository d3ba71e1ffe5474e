/*
 * Stores the error code and message, with a UTF-8 copy that keeps the pointer from what() valid.
 */
#include "zafi_api/src/http/transport_error.h"

#include <utility>

namespace zafi::http {

TransportError::TransportError(QNetworkReply::NetworkError code, QString message)
    : _code(code), _message(std::move(message)), _what(_message.toUtf8())
{ }

} // namespace zafi::http
