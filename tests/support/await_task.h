#pragma once
// Runs a coroutine to its end from plain test code: a nested event loop spins until the task
// finishes, then its value is returned or its exception rethrown. A task that has not finished
// after `timeout` throws TaskTimeout (the task itself keeps running, detached).
#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace zafi::test {

struct TaskTimeout : std::runtime_error {
    TaskTimeout() : std::runtime_error("the awaited task did not finish in time") { }
};

namespace detail {

template <class T>
struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
    bool done = false;
    QEventLoop* loop = nullptr;
};

template <class T>
QCoro::Task<> runInto(QCoro::Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->done = true;
    if (outcome->loop)
        outcome->loop->quit();
}

} // namespace detail

template <class T>
T awaitTask(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(10))
{
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    QEventLoop loop;
    outcome->loop = &loop;
    auto runner = detail::runInto(std::move(task), outcome);
    if (!outcome->done) {
        QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    outcome->loop = nullptr;
    if (!outcome->done)
        throw TaskTimeout();
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// The exception of type E that `f` throws, or nullopt when it returns normally. Exceptions
// of other types propagate (and fail the test).
template <class E, class F>
std::optional<E> thrownBy(F&& f)
{
    try {
        std::forward<F>(f)();
    } catch (const E& error) {
        return error;
    }
    return std::nullopt;
}

} // namespace zafi::test
