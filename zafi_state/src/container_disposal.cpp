// Ending a build, disposing the autoDispose elements nothing observes any more (on the event-loop
// turn after they were left), and tearing a container down.
#include "zafi_state/src/container_impl.h"

#include <QMetaObject>

#include <algorithm>

namespace zafi::state::detail {

// Ends one build: runs its onDispose callbacks, closes the listeners it opened and wakes the
// futures it awaits as stale. With `quiet`, callback failures are logged instead of noted for the
// caller.
void ContainerImpl::retire(const std::shared_ptr<Session>& sp, bool quiet)
{
    if (!sp)
        return;
    Session& s = *sp;
    // Detached first, so the callbacks below already see mounted() as false.
    s.node = nullptr;
    // The list is moved out before the loop, so the callbacks being run are no longer reachable
    // through the session.
    auto callbacks = std::move(s.onDispose);
    s.onDispose.clear();
    for (auto it = callbacks.rbegin(); it != callbacks.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            if (!quiet)
                noteCallbackError();
            else
                qCDebug(lcState, "an onDispose callback failed during teardown: %s",
                        qPrintable(describeError(std::current_exception())));
        }
    }
    auto subs = std::move(s.subs);
    s.subs.clear();
    for (auto& r : subs)
        closeRec(*r);
    auto waits = std::move(s.waits);
    s.waits.clear();
    for (auto& [weak, source] : waits) {
        auto w = weak.lock();
        // `source` is a raw pointer and is used for unsettled waits only. dispose() settles the
        // waits of a source before freeing it, so the pointer is still valid past this test.
        if (!w || w->settled)
            continue;
        std::erase(source->waiters, w);
        w->settled = true;
        // Makes awaitData() throw StaleRefError on resuming, which ends the superseded coroutine.
        w->stale = true;
        sched->notices.push_back({{}, {}, {}, std::move(w)});
    }
}

void ContainerImpl::candidate(Node& n)
{
    // The flag keeps an element from being queued twice. Whether it is really unobserved is left
    // to disposable(), since it may be watched again before the check runs.
    if (!n.def->autoDispose || n.candidate || n.disposing || tearingDown)
        return;
    n.candidate = true;
    sched->candidates.push_back(&n);
    postCheck();
}

void ContainerImpl::postCheck()
{
    Scheduler& s = *sched;
    if (s.checkPosted || s.candidates.empty())
        return;
    // One posted call covers all candidates queued until it runs.
    s.checkPosted = true;
    ContainerImpl* r = root();
    QMetaObject::invokeMethod(
        &s.context,
        [r] {
            r->sched->checkPosted = false;
            r->runDisposeCheck();
        },
        Qt::QueuedConnection);
}

bool ContainerImpl::disposable(const Node& n)
{
    return n.def->autoDispose && !n.observed() && !n.building && !n.checking && !n.disposing;
}

void ContainerImpl::runDisposeCheck()
{
    Scheduler& s = *sched;
    if (s.busy()) {
        // Disposing in the middle of other work is put off to another event-loop turn.
        postCheck();
        return;
    }
    op([&] {
        // dispose() can append to this queue through dropDeps(). If A watches B and B watches C,
        // all autoDispose and otherwise unobserved, disposing A queues B, which queues C, and one
        // pass removes all three.
        while (!s.candidates.empty()) {
            Node* n = s.candidates.front();
            s.candidates.pop_front();
            // Cleared before the test, so an element that is kept can be queued again later.
            n->candidate = false;
            if (disposable(*n))
                n->home->dispose(*n);
        }
    });
}

// Removes the element from the map first, then ends its build, then releases value and notifier,
// and last lets go of its sources. Whoever still refers to it, as waiter or listener, is cut loose
// before the memory is freed on return.
void ContainerImpl::dispose(Node& n)
{
    n.disposing = true;
    auto it = nodes.find(n.def.get());
    // `owned` keeps the node alive to the end of this function. A callback that looks the provider
    // up meanwhile does not find the dying element.
    std::unique_ptr<Node> owned = std::move(it->second);
    nodes.erase(it);
    Scheduler& s = *sched;
    if (n.inPending) {
        // The slot is nulled rather than erased, so the positions of the other pending entries do
        // not shift.
        std::replace(s.pending.begin(), s.pending.end(), &n, static_cast<Node*>(nullptr));
        n.inPending = false;
    }
    if (n.candidate) {
        std::erase(s.candidates, &n);
        n.candidate = false;
    }
    // Has to precede retire(), whose callbacks may read the notifier's state.
    if (n.spec.notifier)
        n.spec.notifier->link_->finalState = n.value;
    retire(n.session, tearingDown);
    n.session.reset();
    n.value.reset();
    n.error = nullptr;
    n.spec = BuildSpec{};
    dropDeps(n);
    for (auto& w : n.waiters) {
        if (w->settled)
            continue;
        w->settled = true;
        w->stale = true;
        s.notices.push_back({{}, {}, {}, w});
    }
    n.waiters.clear();
    // Subscriptions may outlive the element; the null node makes them inactive and their close()
    // harmless.
    for (auto& r : n.listeners)
        r->node = nullptr;
    n.listeners.clear();
    for (Edge* e : std::vector<Edge*>(n.dependents)) // only when tearing down a cycle
        std::erase_if(e->watcher->deps, [e](const auto& p) { return p.get() == e; });
    n.dependents.clear();
}

// True while another element watches this one or listens to it. Listeners opened through a
// Container have no owner and are not counted.
bool ContainerImpl::heldByElement(const Node& n)
{
    if (!n.dependents.empty())
        return true;
    return std::any_of(n.listeners.begin(), n.listeners.end(), [](const auto& r) { return r->owner; });
}

void ContainerImpl::teardown()
{
    if (orphaned || tearingDown)
        return;
    // Iterates over a copy, because each child removes itself from `children` in its own teardown.
    for (ContainerImpl* child : std::vector<ContainerImpl*>(children)) {
        child->teardown();
        child->orphaned = true;
    }
    children.clear();
    if (parent)
        std::erase(parent->children, this);
    tearingDown = true;
    // Works in rounds from watchers to sources. If A watches B, the first round finds A free and
    // disposes it, which drops the edge, and the second round takes B.
    while (!nodes.empty()) {
        std::vector<Node*> ready;
        for (auto& [key, n] : nodes)
            if (!heldByElement(*n))
                ready.push_back(n.get());
        if (ready.empty()) { // a cycle: cannot happen through watch; be safe anyway
            Node* last = nullptr;
            for (auto& [key, n] : nodes)
                if (!last || n->seq > last->seq)
                    last = n.get();
            ready.push_back(last);
        }
        // Within a round the newest element goes first.
        std::sort(ready.begin(), ready.end(), [](Node* a, Node* b) { return a->seq > b->seq; });
        for (Node* n : ready)
            dispose(*n);
    }
    Scheduler& s = *sched;
    if (!parent) {
        // Nothing will run after this: wake the builds still awaiting a future so they end.
        if (s.callbackError)
            qCDebug(lcState, "a listener failure was dropped at teardown: %s", qPrintable(describeError(s.callbackError)));
        s.callbackError = nullptr;
        while (!s.notices.empty()) {
            Notice nt = std::move(s.notices.front());
            s.notices.pop_front();
            if (nt.wait)
                if (auto h = std::exchange(nt.wait->handle, {}))
                    h.resume();
        }
    } else if (!s.busy()) {
        // The scheduler lives on with the parent, so the notices queued by this teardown are
        // worked off now.
        drain();
    }
}

} // namespace zafi::state::detail
