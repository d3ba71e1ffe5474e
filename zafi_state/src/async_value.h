#pragma once
// AsyncValue<T>: the state of an asynchronous provider: loading, data or error.
//
// A rebuild keeps what was known before: while it loads again the value (and a previous error)
// stay readable (isRefreshing()), and a failed build keeps the previous value beside the error.

#include <QString>

#include <concepts>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace QCoro {
template <typename T>
class Task;
}

namespace zafi::state {

namespace detail {
QString describeError(const std::exception_ptr& e);
[[noreturn]] void throwNoValue();
} // namespace detail

// What a page shows for an AsyncValue: see AsyncValue::status().
enum class AsyncStatus { Loading, Data, Error };

template <class T>
class AsyncValue {
public:
    using value_type = T;

    // A default AsyncValue is loading with nothing known.
    AsyncValue() = default;

    static AsyncValue loading() { return AsyncValue(); }
    static AsyncValue data(T value)
    {
        AsyncValue v;
        v.kind_ = Kind::Data;
        v.value_.emplace(std::move(value));
        return v;
    }
    static AsyncValue fromError(std::exception_ptr error)
    {
        AsyncValue v;
        v.kind_ = Kind::Error;
        v.error_ = std::move(error);
        return v;
    }
    // An error that keeps the value of `previous`, if it had one.
    static AsyncValue fromError(std::exception_ptr error, const AsyncValue& previous)
    {
        AsyncValue v = fromError(std::move(error));
        v.value_ = previous.value_;
        return v;
    }
    template <class E>
    static AsyncValue fromError(E error) requires std::derived_from<E, std::exception>
    {
        return fromError(std::make_exception_ptr(std::move(error)));
    }

    // Runs `f` (a callable returning QCoro::Task<T>) and captures its outcome as data or error.
    template <class F>
    static QCoro::Task<AsyncValue> guard(F f); // defined in async.h

    bool isLoading() const noexcept { return kind_ == Kind::Loading; }
    bool hasValue() const noexcept { return value_.has_value(); }
    bool hasError() const noexcept { return error_ != nullptr; }
    // Loading again while a previous value or error is still known.
    bool isRefreshing() const noexcept { return isLoading() && (hasValue() || hasError()); }
    // Loading only while nothing is known yet; a refresh shows what was known before; an error
    // wins over a previous value.
    AsyncStatus status() const noexcept
    {
        if (isLoading() && !isRefreshing())
            return AsyncStatus::Loading;
        return hasError() ? AsyncStatus::Error : AsyncStatus::Data;
    }

    // The value, also while refreshing and beside an error; nullptr when none is known.
    const T* valuePtr() const noexcept { return value_ ? &*value_ : nullptr; }
    const std::optional<T>& valueOrNull() const noexcept { return value_; }
    // The value; with none known, rethrows the error, or throws std::logic_error while loading.
    const T& value() const
    {
        if (value_)
            return *value_;
        if (error_)
            std::rethrow_exception(error_);
        detail::throwNoValue();
    }
    std::exception_ptr error() const noexcept { return error_; }
    // what() of the error (empty without one).
    QString errorMessage() const { return error_ ? detail::describeError(error_) : QString(); }

    // Loading again, keeping this value and error: what a rebuild shows while it runs.
    AsyncValue asLoading() const
    {
        AsyncValue v = *this;
        v.kind_ = Kind::Loading;
        return v;
    }

    friend bool operator==(const AsyncValue& a, const AsyncValue& b)
    {
        if (a.kind_ != b.kind_ || a.error_ != b.error_ || a.value_.has_value() != b.value_.has_value())
            return false;
        if (!a.value_)
            return true;
        if constexpr (std::equality_comparable<T>)
            return *a.value_ == *b.value_;
        else
            return false;
    }

private:
    enum class Kind : unsigned char { Loading, Data, Error };
    Kind kind_ = Kind::Loading;
    std::optional<T> value_;
    std::exception_ptr error_;
};

} // namespace zafi::state
