#pragma once
// How the workout and health-score repositories read the request client's answers: a JSON
// object {"success": bool, "result": payload, "error_message": text}, the payload read only
// when "success" is true. Whatever goes wrong on the way (no answer, a status outside 200 to
// 299, a malformed envelope or payload, "success" false) reaches their callers as one error
// kind, GeneralError, whose message is the text form of the underlying failure.
#include "zafi_api/src/backend_operations.h"
#include "zafi_api/src/failing_as.h"
#include "zafi_api/src/http/http_transport.h"
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/operation_fetch.h"
#include "zafi_components/src/services/api_providers.h"
#include "zafi_state/src/core.h"

#include <QCoroTask>
#include <QString>

#include <exception>
#include <optional>

namespace zafi {

class GeneralError : public std::exception {
public:
    explicit GeneralError(QString message);

    [[nodiscard]] const QString& message() const noexcept { return _message; }
    [[nodiscard]] QString toString() const { return _message; }
    [[nodiscard]] const char* what() const noexcept override { return _what.constData(); }

    // Replaces whatever failure is being handled (see failingAs).
    [[noreturn]] static void replaceCurrent();

private:
    QString _message;
    QByteArray _what;
};

// The text form of a failure: the message of this system's error types, what() of any other
// standard exception.
[[nodiscard]] QString failureText(const std::exception_ptr& failure);

struct ResponseEnvelope {
    bool success = false; // "success", required
    json::value result; // "result", any JSON value, default null
    std::optional<QString> errorMessage; // "error_message", nullable
    ZAFI_JSON_RECORD(ResponseEnvelope)
};

// "result" of a successful envelope. Throws JsonReadError for a body that is no envelope, and
// GeneralError with "error_message" (or `fallbackErrorText` when it is absent or null) when
// "success" is false.
[[nodiscard]] json::value successfulResult(const json::value& body, const QString& fallbackErrorText);

// One operation of the request client (a Client::request row of the backend table), through the
// client of the moment (read from `container` at once): the successful payload read by `read`
// (json::value -> T), or GeneralError. The request goes out before the call returns.
template <Operation Id, class T, class Reader = T (*)(const json::value&)>
[[nodiscard]] QCoro::Task<T> fetchPayload(state::Container* container, const OperationArguments& arguments = {},
                                          Reader read = readPayload<T>)
{
    constexpr const BackendOperation& row = backendOperation(Id);
    static_assert(row.client == Client::request, "a resource-client operation runs through fetch");
    const ApiClient client = container->read(requestClientProvider);
    QCoro::Task<RequestClientResponse> pending =
        client.get(fillPlaceholder(row.path, arguments.key), arguments.query.value_or(http::QueryParameters()));
    return failingAs<GeneralError>(std::move(pending), [read, fallback = fillPlaceholder(row.subject, arguments.key)](
                                                           const RequestClientResponse& response) {
        return read(successfulResult(response.data, fallback));
    });
}

} // namespace zafi
