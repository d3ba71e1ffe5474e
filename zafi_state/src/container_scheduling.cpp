// Operations and the propagation of changes.
//
// Propagation is push-then-pull. A changed element marks its direct watchers Dirty (after their
// edge's filter: a selection must pick a different value) and everything further down Check; the
// marked elements are then brought up to date one by one, and bringing an element up to date
// first brings up to date whatever it depends on. So each element rebuilds at most once per
// change and never sees a half-updated graph. Listener calls (and resumptions of builds awaiting
// a future) are queued while that happens and delivered, in order, once everything has settled.

#include "zafi_state/src/container_impl.h"

#include <string>

namespace zafi::state::detail {

namespace {
// The count is per element and per wave. OpScope starts a new wave at depth 0 unless the graph is
// stabilizing, so an operation a listener starts gets a fresh budget.
constexpr unsigned kMaxRebuildsPerChange = 100;
} // namespace

// A nested operation returns at the depth check and leaves the work to the outermost one. Settling
// comes before delivery, so callbacks meet an up-to-date graph.
void ContainerImpl::finish()
{
    Scheduler& s = *sched;
    if (s.depth > 0 || s.stabilizing)
        return;
    stabilize();
    drain();
    postCheck();
    // An operation started by a callback gets here while the outer drain() still runs. The error
    // then stays stored for the outer finish(), and the exchange clears it so that it is thrown
    // once.
    if (s.callbackError && !s.draining)
        std::rethrow_exception(std::exchange(s.callbackError, nullptr));
}

// Must be called from a catch block, because it reads std::current_exception().
void ContainerImpl::noteCallbackError()
{
    if (!sched->callbackError)
        sched->callbackError = std::current_exception();
    else
        qCDebug(lcState, "a second listener failure in one update was dropped: %s",
                qPrintable(describeError(std::current_exception())));
}

void ContainerImpl::pushPending(Node& n)
{
    if (n.inPending)
        return;
    n.inPending = true;
    sched->pending.push_back(&n);
}

void ContainerImpl::markDirty(Node& n)
{
    if (n.disposing)
        return;
    // Marking it now would be lost; rebuild() turns the flag into a mark once the build has ended.
    if (n.building) { // it has already read the value that changed
        n.rebuildAgain = true;
        return;
    }
    if (n.mark == Mark::Dirty)
        return;
    const bool wasClean = n.mark == Mark::Clean;
    n.mark = Mark::Dirty;
    pushPending(n);
    if (!wasClean)
        return; // its watchers are marked already
    // With C watching B and B watching A, a change of A makes B Dirty here and C Check. If B then
    // rebuilds to an equal value, C returns to Clean without rebuilding.
    std::vector<Node*> stack{&n};
    while (!stack.empty()) {
        Node* x = stack.back();
        stack.pop_back();
        for (Edge* e : x->dependents) {
            Node* w = e->watcher;
            // An element that is already marked ends this branch of the walk, so a diamond is not
            // walked twice.
            if (w->mark != Mark::Clean || w->building)
                continue;
            w->mark = Mark::Check;
            w->home->pushPending(*w);
            stack.push_back(w);
        }
    }
}

void ContainerImpl::stabilize()
{
    Scheduler& s = *sched;
    if (s.stabilizing || s.pending.empty())
        return;
    s.stabilizing = true;
    struct Reset {
        Scheduler& s;
        ~Reset()
        {
            // Matters when an update throws, for instance on a cycle: entries left with inPending
            // set would be refused by pushPending() from then on.
            for (Node* n : s.pending)
                if (n)
                    n->inPending = false;
            s.pending.clear();
            s.stabilizing = false;
        }
    } reset{s};
    // Updates can append to the list while it is walked, hence the index and the size read anew
    // each time.
    for (std::size_t i = 0; i < s.pending.size(); ++i) {
        Node* n = std::exchange(s.pending[i], nullptr);
        if (!n)
            continue;
        // Cleared before the update, so an element marked again by its own build gets a new slot
        // that this loop still reaches.
        n->inPending = false;
        // Unobserved elements stay marked and are rebuilt on their next use.
        if (n->mark != Mark::Clean && n->observed())
            n->home->update(*n);
    }
}

void ContainerImpl::throwCycle(const Node& n)
{
    throw std::logic_error(std::string("zafi::state: cyclic dependency on ") + n.def->name);
}

void ContainerImpl::ensureFresh(Node& n)
{
    // If A's build watches B and B's build watches A, A is still building when it is asked for
    // again, and the cycle ends here instead of recursing.
    if (n.building || n.checking)
        throwCycle(n);
    while (n.mark != Mark::Clean)
        update(n);
}

void ContainerImpl::update(Node& n)
{
    if (n.building || n.checking)
        throwCycle(n);
    if (n.mark == Mark::Check) {
        n.checking = true;
        struct Reset {
            Node& n;
            ~Reset() { n.checking = false; }
        } reset{n};
        // Updating a source that changed calls onChanged(), which may turn this element Dirty and
        // end the loop. If no source does so, the element becomes Clean without a rebuild.
        for (std::size_t i = 0; i < n.deps.size() && n.mark == Mark::Check; ++i) {
            Node* d = n.deps[i]->source;
            if (d->mark != Mark::Clean)
                d->home->update(*d);
        }
    }
    if (n.mark == Mark::Dirty)
        rebuild(n);
    else
        n.mark = Mark::Clean;
}

void ContainerImpl::rebuild(Node& n)
{
    Scheduler& s = *sched;
    if (n.wave != s.wave) {
        n.wave = s.wave;
        n.rebuildsInWave = 0;
    }
    // The 100th rebuild in a wave still runs; the 101st stores the error instead. Clean lets the
    // loop in ensureFresh() end, and the last value is kept.
    if (++n.rebuildsInWave > kMaxRebuildsPerChange) {
        n.mark = Mark::Clean;
        n.error = std::make_exception_ptr(
            std::logic_error(std::string("zafi::state: ") + n.def->name + " keeps invalidating itself while it rebuilds"));
        return;
    }
    // The old build ends and its edges go before the new one starts. The new build registers what
    // it watches afresh, so a source it no longer reads cannot trigger it.
    retire(n.session, false);
    n.session.reset();
    dropDeps(n);
    auto session = std::make_shared<Session>(&n);
    n.session = session;
    if (n.spec.notifier)
        n.spec.notifier->link_->session = session;
    n.mark = Mark::Clean;
    n.building = true;
    n.rebuildAgain = false;
    ValuePtr v;
    std::exception_ptr err;
    session->inBuild = true;
    try {
        v = n.spec.build(*session, n.value);
    } catch (...) {
        err = std::current_exception();
    }
    session->inBuild = false;
    if (!n.isAsync())
        session->completed = true;
    n.building = false;
    commit(n, std::move(v), err);
    // Runs after building is cleared, or markDirty() would merely set the flag again.
    if (n.rebuildAgain) {
        n.rebuildAgain = false;
        markDirty(n);
    }
}

// A first result is stored without propagation. A later failure keeps the last good value and
// propagates without being compared with the previous error.
void ContainerImpl::commit(Node& n, ValuePtr v, std::exception_ptr err)
{
    const bool first = !n.built;
    n.built = true;
    if (err) {
        n.error = err;
        if (!first)
            onChanged(n, nullptr);
        return;
    }
    if (first) {
        n.value = std::move(v);
        n.error = nullptr;
        return;
    }
    setValue(n, std::move(v));
}

void ContainerImpl::setValue(Node& n, ValuePtr v)
{
    ValuePtr old = std::move(n.value);
    const bool hadError = n.error != nullptr;
    n.value = std::move(v);
    n.error = nullptr;
    n.built = true;
    // Recovery from an error counts as a change even if the value is equal: after 5, a failure and
    // 5 again, the watchers must still be told, as they were marked for the failure.
    if (!hadError && sameValue(n.def->ops, old, n.value))
        return;
    onChanged(n, old);
}

// On an error there is no value to pick from, so selections do not filter: the dependents are
// marked, the waiters settled and no listener is notified.
void ContainerImpl::onChanged(Node& n, const ValuePtr& old)
{
    Scheduler& s = *sched;
    const void* now = n.error ? nullptr : n.value.get();
    for (std::size_t i = 0; i < n.dependents.size(); ++i) {
        Edge& e = *n.dependents[i];
        bool hit = true;
        if (now && e.sel) {
            ValuePtr picked;
            try {
                picked = e.sel->pick(now);
            } catch (...) {
                // The dependent rebuilds and meets the failure itself.
                qCDebug(lcState, "a selection of \"%s\" failed; its dependent rebuilds: %s", n.def->name,
                        qPrintable(describeError(std::current_exception())));
            }
            // If the watcher last saw 3 and the new pick is 3, it is left alone; a 4 is stored and
            // marks it. A failed pick leaves picked null, which counts as a change.
            if (picked && sameValue(e.sel->ops, e.selected, picked))
                hit = false;
            else
                e.selected = std::move(picked);
        } else if (now && e.future) {
            // Loading rebuilds the watcher. Otherwise one that is awaiting this element is left to
            // settleWaiters() below, since a rebuild would end the build that waits.
            hit = n.def->ops->loading(now) || !awaitedBy(n, *e.watcher);
        }
        if (hit)
            markDirty(*e.watcher);
    }
    if (!now) {
        settleWaiters(n);
        return;
    }
    const auto listeners = n.listeners;
    for (const auto& rec : listeners) {
        if (!rec->sel) {
            // old is null when no build had succeeded before; the listener then gets prev equal to
            // next.
            s.notices.push_back({rec, old ? old : n.value, n.value, {}});
            continue;
        }
        ValuePtr picked;
        try {
            picked = rec->sel->pick(now);
        } catch (...) {
            noteCallbackError();
            continue;
        }
        if (rec->selected && sameValue(rec->sel->ops, rec->selected, picked))
            continue;
        // Without an earlier pick there is nothing to compare, so the listener is told with prev
        // equal to next.
        ValuePtr prev = rec->selected ? std::move(rec->selected) : picked;
        rec->selected = picked;
        s.notices.push_back({rec, std::move(prev), std::move(picked), {}});
    }
    // While an async element is loading, its waiters stay suspended.
    if (!n.isAsync() || !n.def->ops->loading(now))
        settleWaiters(n);
}

void ContainerImpl::drain()
{
    Scheduler& s = *sched;
    if (s.draining)
        return;
    s.draining = true;
    struct Reset {
        Scheduler& s;
        ~Reset() { s.draining = false; }
    } reset{s};
    // Callbacks may start operations. Those settle the graph at once, but their notices join the
    // end of this queue, because the nested drain() returns immediately.
    while (!s.notices.empty()) {
        Notice nt = std::move(s.notices.front());
        s.notices.pop_front();
        if (nt.wait) {
            // Taking the handle out first means a second notice for the same wait finds it empty
            // and does not resume the coroutine twice.
            if (auto h = std::exchange(nt.wait->handle, {}))
                h.resume();
            continue;
        }
        // An earlier callback in this loop may have closed the listener after its notice was
        // queued.
        if (!nt.rec->node)
            continue;
        try {
            nt.rec->fn(nt.prev.get(), nt.next.get());
        } catch (...) {
            noteCallbackError();
        }
    }
}

} // namespace zafi::state::detail
