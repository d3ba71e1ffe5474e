/*
 * Turns a backend answer into either its payload or a GeneralError, and any failure into text.
 * fetchPayload passes the response body to successfulResult, while replaceCurrent uses failureText
 * to rebuild whatever exception is in flight as a GeneralError.
 */
#include "zafi_components/src/services/request_envelope.h"

#include "zafi_api/src/api_client_error.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_api/src/json/json_record_impl.h"

#include <utility>

namespace zafi {

namespace {
using namespace json_record;
using R = ResponseEnvelope;
constexpr auto kSchema =
    record("ResponseEnvelope", required("success", &R::success, "success"), optional("result", &R::result, "result"),
           nullable("errorMessage", &R::errorMessage, "error_message"));
} // namespace
ZAFI_DEFINE_JSON_RECORD(ResponseEnvelope, kSchema)

GeneralError::GeneralError(QString message) : _message(std::move(message)), _what(_message.toUtf8()) { }

// Must run inside a catch block: elsewhere the current exception is null, and rethrowing a null
// pointer in failureText is undefined.
void GeneralError::replaceCurrent()
{
    const GeneralError replacement(failureText(std::current_exception()));
    throw replacement;
}

QString failureText(const std::exception_ptr& failure)
{
    // Rethrowing is how the stored exception's type is recovered. GeneralError derives from
    // std::exception, so its handler has to stand before the general one.
    try {
        std::rethrow_exception(failure);
    } catch (const GeneralError& e) {
        return e.toString();
    } catch (const RequestClientError& e) {
        return e.toString();
    } catch (const http::TransportError& e) {
        return e.toString();
    } catch (const ApiClientError& e) {
        return e.toString();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

json::value successfulResult(const json::value& body, const QString& fallbackErrorText)
{
    ResponseEnvelope envelope = ResponseEnvelope::fromJson(body);
    if (!envelope.success)
        throw GeneralError(envelope.errorMessage.value_or(fallbackErrorText));
    // A member is not moved implicitly on return, so without std::move the payload would be
    // copied.
    return std::move(envelope.result);
}

} // namespace zafi
