#pragma once
// The one way a resource runs an operation of the backend table (backend_operations.h):
//
//     return fetch<Operation::getAssessment, Assessment>(_apiClient, {.key = id});
//
// sends the operation's request at once and judges the answer by its row: status 200 gives
// "result" read as the record (readPayload);
// a 404 gives std::nullopt where the row says so; anything else throws ApiClientError with the
// row's subject. The request goes out before the call returns, and nothing of the client or the
// caller is touched afterwards, so either may be gone when the answer arrives.
#include "zafi_api/src/backend_operations.h"
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/zafi_api.h"

#include <QCoroTask>

#include <optional>
#include <type_traits>
#include <utility>

namespace zafi {

struct OperationArguments {
    std::optional<qint64> key; // fills the placeholder of the path and the subject
    std::optional<QueryParameters> query; // GET: replaces the base URL's query, which is kept without
    json::value body; // POST: the body
};

// Sends the request of `operation` with `arguments`.
[[nodiscard]] QCoro::Task<ApiResponse> sendOperation(const ZafiApi& api, const BackendOperation& operation,
                                                     const OperationArguments& arguments);

namespace operation_fetch_detail {

template <class T>
struct IsList : std::false_type { };
template <class T>
struct IsList<QList<T>> : std::true_type { };

} // namespace operation_fetch_detail

// The payload of an answer as T: a QList of records from an array, a json::object as it stands
// (any other kind of value throws), a record by its reader.
template <class T>
[[nodiscard]] T readPayload(const json::value& payload)
{
    if constexpr (operation_fetch_detail::IsList<T>::value)
        return readJsonList<typename T::value_type>(payload);
    else if constexpr (std::is_same_v<T, json::object>)
        return payload.as_object();
    else
        return T::fromJson(payload);
}

namespace operation_fetch_detail {

// Awaits the response and hands it to `judge`, a plain function: whatever it throws reaches the
// awaiting caller as it is. The only await of the resource client's operations.
template <class Judge>
QCoro::Task<std::invoke_result_t<Judge&, const ApiResponse&>> judged(QCoro::Task<ApiResponse> pending, Judge judge)
{
    using Result = std::invoke_result_t<Judge&, const ApiResponse&>;
    const ApiResponse response = co_await std::move(pending);
    if constexpr (std::is_void_v<Result>) {
        judge(response);
    } else {
        Result result = judge(response);
        co_return result;
    }
}

// What the row of `Id` makes of an answer (see the top of this header).
template <Operation Id, class T>
auto judge(const ApiResponse& response, const QString& subject)
{
    constexpr const BackendOperation& row = backendOperation(Id);
    if constexpr (row.answer == Answer::none) {
        response.expectStatus(200, subject);
    } else if constexpr (row.notFound == NotFound::nothing) {
        std::optional<T> found;
        if (response.statusCode == 404)
            return found;
        response.expectStatus(200, subject);
        found = response.readResult(subject, readPayload<T>);
        return found;
    } else {
        response.expectStatus(200, subject);
        return response.readResult(subject, readPayload<T>);
    }
}

} // namespace operation_fetch_detail

// Task<void> for an operation without answer, Task<std::optional<T>> for one where 404 is
// nothing, Task<T> otherwise.
template <Operation Id, class T = void>
[[nodiscard]] auto fetch(const ZafiApi& api, const OperationArguments& arguments = {})
{
    constexpr const BackendOperation& row = backendOperation(Id);
    static_assert(row.client == Client::resource, "a request-client operation runs through fetchPayload");
    static_assert((row.answer == Answer::none) == std::is_void_v<T>, "an operation with an answer names its record");
    QCoro::Task<ApiResponse> pending = sendOperation(api, row, arguments);
    return operation_fetch_detail::judged(std::move(pending),
                                          [subject = fillPlaceholder(row.subject, arguments.key)](const ApiResponse& response) {
                                              return operation_fetch_detail::judge<Id, T>(response, subject);
                                          });
}

} // namespace zafi
