#pragma once
// The asynchronous half of the state container: AsyncProvider, AsyncNotifier and
// Ref::watchFuture. A build is a QCoro coroutine running on the UI event loop.

#include "zafi_state/src/async_value.h"
#include "zafi_state/src/core.h"

#include <QCoroTask>

#include <optional>

namespace zafi::state {

namespace detail {

template <class T>
ValuePtr loadingFrom(const ValuePtr& previous)
{
    if (!previous)
        return std::make_shared<const AsyncValue<T>>();
    return std::make_shared<const AsyncValue<T>>(static_cast<const AsyncValue<T>*>(previous.get())->asLoading());
}

// Runs one build of an async element to its end and hands the outcome to the element, which
// drops it if the build has been superseded meanwhile.
//
// QCoro 0.8 never cancels a coroutine: destroying its Task before it finishes only detaches it;
// it keeps running when what it awaits completes and frees itself at the end. So the returned
// Task is dropped at once, and `start` (moved into this frame) holds shared ownership of all the
// build's coroutine refers to (the build function, the family argument, the notifier), as
// `session` does for its Ref: that memory stays valid however long the build stays suspended.
template <class T, class Start>
QCoro::Task<void> runAsyncBuild(std::shared_ptr<Session> session, Start start)
{
    std::optional<AsyncValue<T>> outcome;
    try {
        outcome.emplace(AsyncValue<T>::data(co_await start(refOf(*session))));
    } catch (const StaleRefError&) {
        co_return;
    } catch (...) {
        outcome.emplace(AsyncValue<T>::fromError(std::current_exception()));
    }
    if (!sessionLive(*session))
        co_return;
    if (outcome->hasError()) {
        if (ValuePtr prev = sessionPrevious(*session))
            outcome.emplace(AsyncValue<T>::fromError(outcome->error(), *static_cast<const AsyncValue<T>*>(prev.get())));
    }
    completeAsync(*session, std::make_shared<const AsyncValue<T>>(std::move(*outcome)));
}

template <class T, class Start>
BuildSpec asyncSpec(Start start)
{
    return BuildSpec{[start = std::move(start)](Session& s, const ValuePtr& previous) -> ValuePtr {
        runAsyncBuild<T>(sessionPtr(s), start);
        return asyncOutcome(s, loadingFrom<T>(previous));
    }};
}

template <class N>
BuildSpec asyncNotifierSpec(std::shared_ptr<N> n)
{
    N* raw = n.get();
    BuildSpec spec = asyncSpec<typename N::data_type>([n](Ref&) { return NotifierAccess<N>::build(*n); });
    spec.notifier = std::move(n);
    spec.notifierPtr = raw;
    return spec;
}

struct WaitAwaiter {
    FutureWait* w;
    bool await_ready() const noexcept { return w->settled; }
    void await_suspend(std::coroutine_handle<> h) noexcept { w->handle = h; }
    void await_resume() const noexcept { }
};

template <class T>
QCoro::Task<T> awaitData(std::shared_ptr<FutureWait> w)
{
    co_await WaitAwaiter{w.get()};
    if (w->stale || !sessionLive(*w->waiter))
        throw StaleRefError();
    if (w->failure)
        std::rethrow_exception(w->failure);
    const auto& v = *static_cast<const AsyncValue<T>*>(w->result.get());
    if (v.hasError())
        std::rethrow_exception(v.error());
    co_return v.value();
}

} // namespace detail

template <class P>
QCoro::Task<typename detail::AsyncData<typename P::value_type>::type> Ref::watchFuture(const P& p)
{
    return detail::awaitData<typename detail::AsyncData<typename P::value_type>::type>(watchFutureRaw(p.def()));
}

template <class T>
template <class F>
QCoro::Task<AsyncValue<T>> AsyncValue<T>::guard(F f)
{
    try {
        co_return AsyncValue<T>::data(co_await f());
    } catch (const StaleRefError&) {
        throw;
    } catch (...) {
        co_return AsyncValue<T>::fromError(std::current_exception());
    }
}

// An asynchronous value: the state starts as loading, becomes data or error when the build
// coroutine finishes; a rebuild keeps the previous data while it runs. The result of a build that
// was superseded meanwhile is dropped.
template <class T>
class AsyncProvider : public detail::ValueProviderBase<AsyncValue<T>> {
    using Base = detail::ValueProviderBase<AsyncValue<T>>;

public:
    using value_type = AsyncValue<T>;
    using data_type = T;
    using Build = std::function<QCoro::Task<T>(Ref&)>;
    template <class Arg>
    using FamilyBuild = std::function<QCoro::Task<T>(Ref&, const Arg&)>;

    static AsyncProvider keepAlive(const char* name, Build build) { return make(name, false, std::move(build)); }
    static AsyncProvider autoDispose(const char* name, Build build) { return make(name, true, std::move(build)); }
    template <class Arg>
    static Family<AsyncProvider, Arg> keepAliveFamily(const char* name, std::type_identity_t<FamilyBuild<Arg>> build)
    {
        return Family<AsyncProvider, Arg>(
            detail::makeDef(name, false, true, &detail::kOps<value_type>, memberMaker<Arg>(std::move(build))));
    }
    template <class Arg>
    static Family<AsyncProvider, Arg> autoDisposeFamily(const char* name, std::type_identity_t<FamilyBuild<Arg>> build)
    {
        return Family<AsyncProvider, Arg>(
            detail::makeDef(name, true, true, &detail::kOps<value_type>, memberMaker<Arg>(std::move(build))));
    }

    Override overrideWithValue(AsyncValue<T> value) const
    {
        auto v = std::make_shared<const AsyncValue<T>>(std::move(value));
        return Override(this->def_, [v](const detail::DefPtr&) {
            return detail::BuildSpec{[v](detail::Session&, const detail::ValuePtr&) -> detail::ValuePtr { return v; }};
        });
    }
    Override overrideWithValue(T value) const { return overrideWithValue(AsyncValue<T>::data(std::move(value))); }
    Override overrideWith(Build build) const { return Override(this->def_, maker(std::move(build))); }

    // Internal.
    template <class Arg>
    static detail::Maker memberMaker(FamilyBuild<Arg> build)
    {
        auto fn = std::make_shared<const FamilyBuild<Arg>>(std::move(build));
        return [fn](const detail::DefPtr& self) {
            return detail::asyncSpec<T>([fn, self](Ref& r) { return (*fn)(r, detail::argOf<Arg>(*self)); });
        };
    }

private:
    template <class, class>
    friend class Family;
    explicit AsyncProvider(detail::DefPtr def) : Base(std::move(def)) { }

    static detail::Maker maker(Build build)
    {
        auto fn = std::make_shared<const Build>(std::move(build));
        return [fn](const detail::DefPtr&) { return detail::asyncSpec<T>([fn](Ref& r) { return (*fn)(r); }); };
    }
    static AsyncProvider make(const char* name, bool autoDispose, Build build)
    {
        return AsyncProvider(detail::makeDef(name, autoDispose, false, &detail::kOps<value_type>, maker(std::move(build))));
    }
};

// A notifier whose state is an AsyncValue<S> built by the coroutine build(). Its provider is
// AsyncNotifierProvider<N> (the same template as NotifierProvider). A dependency change reruns
// build() on the same instance; the state shows the previous data while it runs.
// setState() while a build is still running replaces the state and drops that build's result.
template <class S>
class AsyncNotifier : public detail::NotifierBase {
public:
    using state_type = AsyncValue<S>;
    using data_type = S;

protected:
    virtual QCoro::Task<S> build() = 0;
    using NotifierBase::ref;
    // Valid until the next setState().
    const AsyncValue<S>& state() const
    {
        static const AsyncValue<S> kLoading;
        const detail::ValuePtr& p = stateRaw();
        return p ? *static_cast<const AsyncValue<S>*>(p.get()) : kLoading;
    }
    void setState(AsyncValue<S> s) { setStateRaw(std::make_shared<const AsyncValue<S>>(std::move(s))); }

private:
    template <class>
    friend struct detail::NotifierAccess;
};

template <class S, class Arg>
class FamilyAsyncNotifier : public AsyncNotifier<S> {
public:
    using arg_type = Arg;

protected:
    const Arg& arg() const { return *arg_; }

private:
    template <class>
    friend struct detail::NotifierAccess;
    detail::DefPtr member_;
    const Arg* arg_ = nullptr;
};

template <class N>
using AsyncNotifierProvider = NotifierProvider<N>;

} // namespace zafi::state
