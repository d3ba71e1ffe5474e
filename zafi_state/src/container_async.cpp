// Builds that await another element's future (Ref::watchFuture) and the session helpers the async
// wrappers use to hand over their outcome.
#include "zafi_state/src/container_impl.h"

namespace zafi::state::detail {

// Tells whether the watcher's current build is still waiting for the source. Waits are matched by
// session, so one left by an earlier build does not count.
bool ContainerImpl::awaitedBy(const Node& source, const Node& watcher)
{
    for (const auto& w : source.waiters)
        if (!w->settled && w->waiter == watcher.session)
            return true;
    return false;
}

void ContainerImpl::settleWaiters(Node& n)
{
    for (auto& w : n.waiters) {
        if (w->settled)
            continue;
        // The wait is settled now, but its coroutine is resumed later through the queued notice,
        // so awaiting code does not run in the middle of this loop. Both value and error are
        // copied; awaitData() looks at the error first.
        w->settled = true;
        w->result = n.value;
        w->failure = n.error;
        sched->notices.push_back({{}, {}, {}, w});
    }
    n.waiters.clear();
}

// ---- session helpers used by the typed wrappers -----------------------------------------------

Ref& refOf(Session& s) noexcept
{
    return s.ref;
}

std::shared_ptr<Session> sessionPtr(Session& s)
{
    return s.shared_from_this();
}

bool sessionLive(const Session& s) noexcept
{
    return s.node != nullptr;
}

ValuePtr sessionPrevious(const Session& s)
{
    return s.node ? s.node->value : nullptr;
}

void completeAsync(Session& s, ValuePtr value)
{
    // Set even when the result is dropped below, so a later setState() knows that no build is
    // outstanding.
    s.completed = true;
    if (!s.node || s.dropResult)
        return;
    // The coroutine finished without suspending, still inside the build call. For a plain
    // `co_return 5`, the value is parked here, asyncOutcome() returns it, and the build yields
    // data(5) rather than loading.
    if (s.inBuild) {
        s.syncResult = std::move(value);
        return;
    }
    Node& n = *s.node;
    if (n.mark == Mark::Dirty)
        return; // already known to be outdated; its rebuild follows
    ContainerImpl& c = *n.home;
    c.op([&] { c.setValue(n, std::move(value)); });
}

ValuePtr asyncOutcome(Session& s, ValuePtr loadingValue)
{
    if (s.syncResult)
        return std::move(s.syncResult);
    return loadingValue;
}

} // namespace zafi::state::detail

namespace zafi::state {

std::shared_ptr<detail::FutureWait> Ref::watchFutureRaw(const detail::DefPtr& def)
{
    detail::Session& s = detail::live(s_);
    detail::Node& me = *s.node;
    detail::ContainerImpl& c = *me.home;
    return c.op([&] {
        detail::Node& d = c.watchedSource(s, def);
        detail::ContainerImpl::addEdge(me, d, nullptr, nullptr, true);
        auto w = std::make_shared<detail::FutureWait>();
        // The wait shares ownership of the session, so awaitData() can still test whether it is
        // live after the build has ended.
        w->waiter = s.shared_from_this();
        if (d.error) {
            w->settled = true;
            w->failure = d.error;
        } else if (!d.def->ops->loading(d.value.get())) {
            w->settled = true;
            w->result = d.value;
        } else {
            // Registered on both sides, so whichever ends first settles it: the source through
            // settleWaiters() or dispose(), the waiting build through retire().
            d.waiters.push_back(w);
            s.waits.emplace_back(w, &d);
        }
        return w;
    });
}

} // namespace zafi::state
