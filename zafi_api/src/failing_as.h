#pragma once
// The one way a repository awaits a client: a repository operation is a single
//
//     return failingAs<GetPrescribedExerciseFailure>(resource.getPrescribedExercise(id), then);
//
// which awaits the resource's task and hands its value to `then`, a plain function (or none:
// the value as it is). When `then` returns a task, that task is awaited in turn, so a next
// request starts only once the one before has answered. An ApiClientError on the way becomes
// `Failure`, carrying the error as its nested exception (std::rethrow_if_nested); transport
// errors and every other failure pass through unchanged. A failure type may instead replace
// every failure itself (GeneralError, the request client's, through fetchPayload). Besides the
// generic fetch, the only await between a client and a repository's caller.
#include "zafi_api/src/api_client_error.h"

#include <QCoroTask>

#include <optional>
#include <type_traits>
#include <utility>

namespace zafi {

namespace failing_as_detail {

// The value as it is (nothing for a task without one).
struct Unchanged {
    template <class T>
    T operator()(T value) const
    {
        return value;
    }
    void operator()() const { }
};

template <class T>
struct TaskValue {
    using type = T;
    static constexpr bool isTask = false;
};
template <class T>
struct TaskValue<QCoro::Task<T>> {
    using type = T;
    static constexpr bool isTask = true;
};

template <class Then, class T>
struct Next {
    using type = std::invoke_result_t<Then&, T>;
};
template <class Then>
struct Next<Then, void> {
    using type = std::invoke_result_t<Then&>;
};

template <class Then, class T>
using NextValue = typename TaskValue<typename Next<Then, T>::type>::type;

} // namespace failing_as_detail

// A `then` for lookups: the value found, or Failure when there is none.
template <class Failure>
struct FoundOr {
    template <class T>
    T operator()(std::optional<T> found) const
    {
        if (!found)
            throw Failure();
        return std::move(*found);
    }
};
template <class Failure>
inline constexpr FoundOr<Failure> foundOr{};

// Called while a failure is being handled: Failure in its place, as the header says; a failure
// type with a static `replaceCurrent()` (GeneralError) decides itself what it replaces.
template <class Failure>
[[noreturn]] void replaceCurrentFailure()
{
    if constexpr (requires { Failure::replaceCurrent(); }) {
        Failure::replaceCurrent();
    } else {
        try {
            throw;
        } catch (const ApiClientError&) {
            throwInPlaceOf<Failure>();
        }
    }
}

// The value `then` makes of `pending`'s value (awaited when it is a task); see above.
template <class Failure, class T, class Then = failing_as_detail::Unchanged>
QCoro::Task<failing_as_detail::NextValue<Then, T>> failingAs(QCoro::Task<T> pending, Then then = {})
{
    using Next = typename failing_as_detail::Next<Then, T>::type;
    using Result = failing_as_detail::NextValue<Then, T>;
    constexpr bool chained = failing_as_detail::TaskValue<Next>::isTask;
    static_assert(!std::is_void_v<T> || std::is_void_v<Result>, "a task without a value continues with none");

    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(pending);
            if constexpr (chained) {
                Next following = then();
                co_await std::move(following);
            } else {
                then();
            }
        } else {
            T received = co_await std::move(pending);
            if constexpr (chained && std::is_void_v<Result>) {
                Next following = then(std::move(received));
                co_await std::move(following);
            } else if constexpr (chained) {
                Next following = then(std::move(received));
                Result result = co_await std::move(following);
                co_return result;
            } else if constexpr (std::is_void_v<Result>) {
                then(std::move(received));
            } else {
                Result result = then(std::move(received));
                co_return result;
            }
        }
    } catch (...) {
        replaceCurrentFailure<Failure>();
    }
}

} // namespace zafi
