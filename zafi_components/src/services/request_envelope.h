#pragma once
// How the workout and health-score repositories read the request client's answers: a JSON
// object {"success": bool, "result": payload, "error_message": text}, the payload read only
// when "success" is true. Whatever goes wrong on the way (no answer, a status outside 200 to
// 299, a malformed envelope or payload, "success" false) reaches their callers as one error
// kind, GeneralError, whose message is the text form of the underlying failure.
#include "zafi_api/src/http/http_transport.h"
#include "zafi_api/src/json/json_record.h"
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

// One GET through the request client of the moment (read from `container` before anything
// else): the successful payload converted by `read` (json::value -> T), or GeneralError.
template <class T, class Reader>
QCoro::Task<T> fetchPayload(state::Container* container, QString path, http::QueryParameters query, QString fallbackErrorText,
                            Reader read)
{
    std::exception_ptr failure;
    try {
        const ApiClient client = container->read(requestClientProvider);
        QCoro::Task<RequestClientResponse> request = client.get(path, query);
        const RequestClientResponse response = co_await std::move(request);
        const json::value payload = successfulResult(response.data, fallbackErrorText);
        T result = read(payload);
        co_return result;
    } catch (...) {
        failure = std::current_exception();
    }
    const GeneralError error(failureText(failure));
    throw error;
}

} // namespace zafi
