// The element machinery behind the typed providers: element graph, propagation, disposal.
//
// Propagation is push-then-pull. A changed element marks its direct watchers Dirty (after their
// edge's filter: a selection must pick a different value) and everything further down Check; the
// marked elements are then brought up to date one by one, and bringing an element up to date
// first brings up to date whatever it depends on. So each element rebuilds at most once per
// change and never sees a half-updated graph. Listener calls (and resumptions of builds awaiting
// a future) are queued while that happens and delivered, in order, once everything has settled.

#include "zafi_state/src/async_value.h"
#include "zafi_state/src/core.h"
#include "zafi_state/src/state_logging.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace zafi::state {

const char* StaleRefError::what() const noexcept
{
    return "zafi::state: used the Ref of a build that was superseded or disposed";
}

namespace detail {

ProviderDef::~ProviderDef() = default;

// Hashes the address, so identity is the default key. The node and override maps pair this with
// same(), hence two defs that same() treats as equal must also hash alike.
std::size_t ProviderDef::hash() const noexcept
{
    return std::hash<const void*>{}(this);
}

DefPtr makeDef(const char* name, bool autoDispose, bool isFamily, const ValueOps* ops, Maker make)
{
    auto d = std::make_shared<ProviderDef>();
    d->name = name;
    d->autoDispose = autoDispose;
    d->isFamily = isFamily;
    d->ops = ops;
    d->make = std::move(make);
    return d;
}

// Rethrowing is how the type behind an exception_ptr is reached. The pointer must not be null,
// since rethrowing a null one is undefined; callers test it first or pass the exception being
// handled.
QString describeError(const std::exception_ptr& e)
{
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return QString::fromUtf8(x.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

void throwNoValue()
{
    throw std::logic_error("zafi::state: AsyncValue has no value yet");
}

void throwNoState()
{
    throw std::logic_error("zafi::state: notifier state read before build() produced one");
}

namespace {
// Counted per element and per wave: the 101st rebuild of one element within a wave is refused and
// stored as an error instead.
constexpr unsigned kMaxRebuildsPerChange = 100;
// Check means that something further up may have changed. It becomes Dirty when a direct
// dependency really changed, otherwise update() sets it back to Clean without running the build.
enum class Mark : unsigned char { Clean, Check, Dirty };

// Two null pointers count as the same. Without an `equal` function, two distinct objects count as
// different, so each new value is announced.
bool sameValue(const ValueOps* ops, const ValuePtr& a, const ValuePtr& b)
{
    if (a.get() == b.get())
        return true;
    return a && b && ops->equal && ops->equal(a.get(), b.get());
}
} // namespace

struct Node;

// "watcher watches source".
struct Edge {
    // The edge is owned by watcher->deps, while source->dependents holds only a raw pointer to it.
    // Both entries have to go together, or the source would walk a dangling edge on its next
    // change.
    Node* watcher;
    Node* source;
    SelectorPtr sel;
    // Null when the source was in error or the last pick failed; the next successful pick then
    // counts as a change.
    ValuePtr selected; // the watcher's last view of the selection
    bool future; // Ref::watchFuture
};

// Shared by whoever opened the listener, the element's list and the notices already queued.
// Closing clears `node` but leaves the record alive, so drain() can recognise a late notice and
// skip it.
struct ListenerRec {
    Node* node = nullptr; // null once closed, or when the element or its container is gone
    ListenFn fn;
    SelectorPtr sel;
    ValuePtr selected;
    Node* owner = nullptr; // the element whose build registered it (Ref::listen)
};

// Connects a notifier with its element without owning it: the session leads to the node while the
// element lives, and finalState answers reads after disposal.
struct NotifierLink {
    std::shared_ptr<Session> session; // of the element's current build
    ValuePtr finalState; // the state when the element was disposed
};

// One run of an element's build; every rebuild makes a new one. retire() clears `node`, which
// turns the old Ref stale, while shared ownership keeps the memory valid for a coroutine that is
// still suspended with that Ref.
struct Session : std::enable_shared_from_this<Session> {
    explicit Session(Node* n) : node(n), ref(this) { }
    Node* node; // null once superseded or disposed
    Ref ref;
    std::vector<std::function<void()>> onDispose;
    std::vector<std::shared_ptr<ListenerRec>> subs;
    // Each wait is paired with the source whose waiter list must forget it when this build is
    // retired. The reference is weak because the awaiting coroutine owns the wait.
    std::vector<std::pair<std::weak_ptr<FutureWait>, Node*>> waits;
    // Filled when an async build finishes without ever suspending; asyncOutcome() then returns it
    // as the build's own result, so no loading state appears in between.
    ValuePtr syncResult;
    bool inBuild = false;
    bool completed = false; // async: an outcome has been handed over
    bool dropResult = false; // async: state was set meanwhile; ignore this build's outcome
};

struct DefHash {
    std::size_t operator()(const ProviderDef* d) const noexcept { return d->hash(); }
};
struct DefEq {
    bool operator()(const ProviderDef* a, const ProviderDef* b) const noexcept { return a->same(*b); }
};

// Owned by the `nodes` map of its home container. The pending list, the candidate queue, edges and
// listener records hold raw pointers to it, and dispose() has to clear them all before the node is
// freed.
struct Node {
    ContainerImpl* home = nullptr;
    DefPtr def;
    BuildSpec spec;
    ValuePtr value; // last good value
    std::exception_ptr error; // set when the latest build threw
    std::shared_ptr<Session> session;
    std::vector<std::unique_ptr<Edge>> deps;
    std::vector<Edge*> dependents;
    std::vector<std::shared_ptr<ListenerRec>> listeners;
    std::vector<std::shared_ptr<FutureWait>> waiters;
    // Creation order within the home container; teardown uses it to dispose newer elements first.
    std::uint64_t seq = 0;
    std::uint64_t wave = 0;
    unsigned rebuildsInWave = 0;
    Mark mark = Mark::Dirty;
    bool built = false;
    bool building = false;
    bool checking = false;
    bool rebuildAgain = false;
    bool inPending = false;
    bool candidate = false;
    // Set at the start of dispose(), so that markDirty() and candidate() ignore the element while
    // its callbacks run.
    bool disposing = false;

    bool isAsync() const noexcept { return def->ops->loading != nullptr; }
    bool observed() const noexcept { return !dependents.empty() || !listeners.empty(); }
};

// Either a listener call (`rec` set) or the resumption of a build (`wait` set). Both kinds share
// one queue so that they are delivered in the order they arose.
struct Notice {
    std::shared_ptr<ListenerRec> rec;
    ValuePtr prev;
    ValuePtr next;
    std::shared_ptr<FutureWait> wait;
};

// Shared by a root container and all its children.
struct Scheduler {
    QObject context; // owner of the posted disposal check
    // Slots are set to null rather than erased, because stabilize() walks this list by index while
    // elements are added and disposed.
    std::vector<Node*> pending;
    std::deque<Notice> notices;
    std::deque<Node*> candidates; // served first come, first served: dependencies in the order taken
    std::exception_ptr callbackError;
    std::uint64_t wave = 0;
    // Number of operations open on the call stack. Only when it falls back to 0 are rebuilds run
    // and notices delivered.
    int depth = 0;
    bool stabilizing = false;
    bool draining = false;
    bool checkPosted = false;

    bool busy() const noexcept { return depth > 0 || stabilizing || draining; }
};

// Holds the elements of one container and does all work on the graph. Calls enter through op(),
// look up or create a node with obtain(), and bring it up to date with ensureFresh(), which leads
// through update() to rebuild() and commit(). A changed value goes through setValue() to
// onChanged(), which marks watchers and queues notices. When the outermost operation closes,
// finish() runs the remaining rebuilds, then the notices, then schedules disposal. The scheduler
// is shared by the whole container tree, so a change that crosses containers is one update.
class ContainerImpl {
public:
    ContainerImpl(Container* pub, ContainerImpl* parent, std::vector<Override> overrides) : pub(pub), parent(parent)
    {
        // A parent that can no longer be used throws here, before the child is entered in its
        // list.
        if (parent) {
            parent->usable();
            sched = parent->sched;
            parent->children.push_back(this);
        } else {
            ownScheduler = std::make_unique<Scheduler>();
            sched = ownScheduler.get();
        }
        for (Override& o : overrides) {
            // overrides_ is keyed by raw pointers, so the defs are kept alive here. When one
            // target is overridden twice, the later override wins.
            overrideKeys.push_back(o.target_);
            overrides_[o.target_.get()] = std::move(o.make_);
        }
    }

    Container* pub;
    ContainerImpl* parent;
    std::vector<ContainerImpl*> children;
    std::unique_ptr<Scheduler> ownScheduler;
    Scheduler* sched = nullptr;
    std::unordered_map<const ProviderDef*, std::unique_ptr<Node>, DefHash, DefEq> nodes;
    std::unordered_map<const ProviderDef*, Maker, DefHash, DefEq> overrides_;
    std::vector<DefPtr> overrideKeys;
    std::uint64_t nextSeq = 0;
    bool tearingDown = false;
    bool orphaned = false;

    // The orphaned flag is tested first: a child torn down with its parent has both flags set, and
    // the missing parent is the more telling cause.
    void usable() const
    {
        if (orphaned)
            throw std::logic_error("zafi::state: the parent of this container was destroyed");
        if (tearingDown)
            throw StaleRefError();
    }

    ContainerImpl* root() noexcept
    {
        ContainerImpl* c = this;
        while (c->parent)
            c = c->parent;
        return c;
    }

    // ---- operations ------------------------------------------------------------------------

    class OpScope {
    public:
        // A new wave starts only with an outermost operation, so all rebuilds that follow from one
        // change count against the same limit. An operation begun by a listener during delivery
        // starts its own wave.
        explicit OpScope(ContainerImpl& c) : c_(c)
        {
            c.usable();
            Scheduler& s = *c.sched;
            if (s.depth == 0 && !s.stabilizing)
                ++s.wave;
            ++s.depth;
        }
        // Marked closed before finish() runs, because finish() may throw a listener's failure and
        // the destructor must not then lower the depth a second time.
        void done()
        {
            open_ = false;
            --c_.sched->depth;
            c_.finish();
        }
        ~OpScope()
        {
            if (!open_)
                return;
            --c_.sched->depth;
            // An exception leaving a destructor would end the program, so it is logged instead.
            try {
                c_.finish();
            } catch (...) {
                // Left by an exception already on its way: that one wins.
                qCDebug(lcState, "a listener's failure was dropped while another failure unwinds: %s",
                        qPrintable(describeError(std::current_exception())));
            }
        }
        OpScope(const OpScope&) = delete;
        OpScope& operator=(const OpScope&) = delete;

    private:
        ContainerImpl& c_;
        bool open_ = true;
    };

    // Runs f as one operation: when the outermost operation ends, pending rebuilds run, queued
    // notifications are delivered and the disposal check is scheduled.
    template <class F>
    decltype(auto) op(F&& f)
    {
        OpScope scope(*this);
        // A void result cannot be stored, hence the two branches. Otherwise the result is taken
        // before pending rebuilds and listeners run, and is not altered by them. If f throws,
        // done() is skipped and the destructor closes the operation.
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            scope.done();
        } else {
            auto r = f();
            scope.done();
            return r;
        }
    }

    void finish()
    {
        Scheduler& s = *sched;
        if (s.depth > 0 || s.stabilizing)
            return;
        // Rebuilds come before notices, so listeners read a settled graph. An operation opened by
        // a listener gets here too, but its drain() returns at once and its failure stays stored
        // until the outer delivery is over.
        stabilize();
        drain();
        postCheck();
        if (s.callbackError && !s.draining)
            std::rethrow_exception(std::exchange(s.callbackError, nullptr));
    }

    // The first failure of a listener or callback is thrown to the caller once the update ends;
    // later ones in the same update are only logged.
    void noteCallbackError()
    {
        if (!sched->callbackError)
            sched->callbackError = std::current_exception();
        else
            qCDebug(lcState, "a second listener failure in one update was dropped: %s",
                    qPrintable(describeError(std::current_exception())));
    }

    // ---- resolution ------------------------------------------------------------------------

    bool overrides(const ProviderDef& def) const
    {
        // Overriding a family covers each of its members, so a member's def is looked up under
        // both keys.
        return overrides_.count(&def) || (def.family() && overrides_.count(def.family()));
    }

    // The nearest container, going upwards, that overrides the def, or else the root. An element
    // without an override of its own therefore lives in the root even when requested through a
    // child, and it resolves its dependencies from there: a child's override of a dependency does
    // not reach it.
    ContainerImpl* ownerFor(const ProviderDef& def)
    {
        ContainerImpl* c = this;
        while (c->parent && !c->overrides(def))
            c = c->parent;
        return c;
    }

    // An override of the exact member goes before one of its family, and both go before the def's
    // own maker. The reference points into the map or the def, so neither may change while it is
    // in use.
    const Maker& makerFor(const ProviderDef& def) const
    {
        if (auto it = overrides_.find(&def); it != overrides_.end())
            return it->second;
        if (const ProviderDef* fam = def.family()) {
            if (auto it = overrides_.find(fam); it != overrides_.end())
                return it->second;
            return fam->make;
        }
        return def.make;
    }

    // Looks up without creating, so invalidate() and exists() never bring an element into being.
    Node* find(const ProviderDef& def)
    {
        ContainerImpl* owner = ownerFor(def);
        auto it = owner->nodes.find(&def);
        return it == owner->nodes.end() ? nullptr : it->second.get();
    }

    // Only creates the node; it starts Dirty, and its first build runs when ensureFresh() is
    // called.
    Node& obtain(const DefPtr& def)
    {
        ContainerImpl* owner = ownerFor(*def);
        if (auto it = owner->nodes.find(def.get()); it != owner->nodes.end())
            return *it->second;
        owner->usable();
        auto node = std::make_unique<Node>();
        node->home = owner;
        node->def = def;
        node->seq = owner->nextSeq++;
        // The maker runs before the node enters the map, so a maker that throws leaves no
        // half-made element behind.
        node->spec = owner->makerFor(*def)(def);
        Node& n = *node;
        // The key is the raw pointer of a def that the node itself holds, so key and node live
        // equally long.
        owner->nodes.emplace(def.get(), std::move(node));
        return n;
    }

    template <class Fn>
    void forEachMember(const ProviderDef& family, Fn fn)
    {
        // Visits this container and its ancestors, not its children. Members are collected before
        // fn is called, so the map is not being iterated while fn runs.
        for (ContainerImpl* c = this; c; c = c->parent) {
            std::vector<Node*> members;
            for (auto& [key, n] : c->nodes)
                if (n->def->family() == &family)
                    members.push_back(n.get());
            for (Node* n : members)
                fn(*n);
        }
    }

    // ---- propagation -----------------------------------------------------------------------

    void pushPending(Node& n)
    {
        if (n.inPending)
            return;
        n.inPending = true;
        sched->pending.push_back(&n);
    }

    // With C watching B and B watching A, marking A makes A Dirty and B and C Check. Once A has
    // been rebuilt to a different value, onChanged() raises B to Dirty; if the value is the same,
    // B and C return to Clean without building.
    void markDirty(Node& n)
    {
        if (n.disposing)
            return;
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
        std::vector<Node*> stack{&n};
        while (!stack.empty()) {
            Node* x = stack.back();
            stack.pop_back();
            for (Edge* e : x->dependents) {
                Node* w = e->watcher;
                // A watcher that is already marked has had its own watchers marked too, so the
                // walk stops there and enters each element at most once.
                if (w->mark != Mark::Clean || w->building)
                    continue;
                w->mark = Mark::Check;
                w->home->pushPending(*w);
                stack.push_back(w);
            }
        }
    }

    void stabilize()
    {
        Scheduler& s = *sched;
        if (s.stabilizing || s.pending.empty())
            return;
        s.stabilizing = true;
        // Restores the scheduler even when an update throws, for instance on a cycle. Otherwise
        // `stabilizing` would stay set and no later change would be processed. Elements that were
        // not reached keep their marks.
        struct Reset {
            Scheduler& s;
            ~Reset()
            {
                for (Node* n : s.pending)
                    if (n)
                        n->inPending = false;
                s.pending.clear();
                s.stabilizing = false;
            }
        } reset{s};
        // Indexed, with the size read again each round, because updates append newly marked
        // elements to the list.
        for (std::size_t i = 0; i < s.pending.size(); ++i) {
            // The slot is emptied before the update, so an element marked again by its own rebuild
            // gets a fresh slot at the end of the list.
            Node* n = std::exchange(s.pending[i], nullptr);
            if (!n)
                continue;
            n->inPending = false;
            // Unobserved elements stay marked and are rebuilt on their next use.
            if (n->mark != Mark::Clean && n->observed())
                n->home->update(*n);
        }
    }

    static void throwCycle(const Node& n)
    {
        throw std::logic_error(std::string("zafi::state: cyclic dependency on ") + n.def->name);
    }

    // Brings n up to date (it may be marked again by its own build; the rebuild limit ends that).
    void ensureFresh(Node& n)
    {
        // Either flag means that this element is already being worked on further up the call
        // stack, so it depends on itself.
        if (n.building || n.checking)
            throwCycle(n);
        while (n.mark != Mark::Clean)
            update(n);
    }

    void update(Node& n)
    {
        if (n.building || n.checking)
            throwCycle(n);
        if (n.mark == Mark::Check) {
            n.checking = true;
            struct Reset {
                Node& n;
                ~Reset() { n.checking = false; }
            } reset{n};
            // Dependencies are updated in the order they were taken, and the loop stops as soon as
            // one of them turns this element Dirty. The later ones may not be needed by the new
            // build, so updating them here could be wasted work.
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

    void rebuild(Node& n)
    {
        Scheduler& s = *sched;
        if (n.wave != s.wave) {
            n.wave = s.wave;
            n.rebuildsInWave = 0;
        }
        // Setting the mark to Clean ends the loop in ensureFresh(), which would otherwise call
        // update() forever. Readers then meet the stored error.
        if (++n.rebuildsInWave > kMaxRebuildsPerChange) {
            n.mark = Mark::Clean;
            n.error = std::make_exception_ptr(
                std::logic_error(std::string("zafi::state: ") + n.def->name + " keeps invalidating itself while it rebuilds"));
            return;
        }
        // The old build is retired while its dependencies are still attached, so its onDispose
        // callbacks run before any source loses its watcher.
        retire(n.session, false);
        n.session.reset();
        // The new build takes its dependencies afresh, so the edges match what it really read. A
        // source that loses its last watcher here only becomes a disposal candidate; if the build
        // watches it again, it stays.
        dropDeps(n);
        auto session = std::make_shared<Session>(&n);
        n.session = session;
        // Linked before the build starts, so that ref() inside the notifier's build() returns the
        // Ref of this build.
        if (n.spec.notifier)
            n.spec.notifier->link_->session = session;
        // Cleared before the build runs, not after it. A dependency that changes meanwhile finds
        // `building` set and asks for another run through rebuildAgain, so the change is not lost.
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
        // A synchronous build is finished here. An async one counts as completed only when its
        // coroutine delivers, and setStateRaw() relies on that difference.
        if (!n.isAsync())
            session->completed = true;
        n.building = false;
        commit(n, std::move(v), err);
        // The flag is cleared first and `building` is already false, so markDirty() now really
        // marks the element, and the caller's loop or the pending list runs it again.
        if (n.rebuildAgain) {
            n.rebuildAgain = false;
            markDirty(n);
        }
    }

    void commit(Node& n, ValuePtr v, std::exception_ptr err)
    {
        const bool first = !n.built;
        n.built = true;
        // The last good value stays in n.value beside the error, and the next build receives it as
        // its previous value.
        if (err) {
            n.error = err;
            if (!first)
                onChanged(n, nullptr);
            return;
        }
        // The first outcome is announced to no one: edges and listeners are attached only after
        // ensureFresh() has returned.
        if (first) {
            n.value = std::move(v);
            n.error = nullptr;
            return;
        }
        setValue(n, std::move(v));
    }

    void setValue(Node& n, ValuePtr v)
    {
        ValuePtr old = std::move(n.value);
        const bool hadError = n.error != nullptr;
        n.value = std::move(v);
        n.error = nullptr;
        n.built = true;
        // After an error even an equal value is announced, because the watchers have last seen the
        // failure.
        if (!hadError && sameValue(n.def->ops, old, n.value))
            return;
        onChanged(n, old);
    }

    // Tells whether the watcher's current build is still suspended on this source. Waits of
    // earlier builds do not match, as the sessions are compared.
    static bool awaitedBy(const Node& source, const Node& watcher)
    {
        for (const auto& w : source.waiters)
            if (!w->settled && w->waiter == watcher.session)
                return true;
        return false;
    }

    void onChanged(Node& n, const ValuePtr& old)
    {
        Scheduler& s = *sched;
        // Null stands for an error. Selections are then not tried, every dependent is marked, and
        // listeners are not called, since they receive only values.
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
                // An equal pick leaves the watcher unmarked. A different or failed one marks it
                // and becomes the value the next change is compared with.
                if (picked && sameValue(e.sel->ops, e.selected, picked))
                    hit = false;
                else
                    e.selected = std::move(picked);
            } else if (now && e.future) {
                // A source that starts loading again makes its watcher rebuild and await anew.
                // When it delivers, a build still awaiting it is merely resumed; one that has
                // already taken an earlier result must rebuild to see the new one.
                hit = n.def->ops->loading(now) || !awaitedBy(n, *e.watcher);
            }
            if (hit)
                markDirty(*e.watcher);
        }
        if (!now) {
            settleWaiters(n);
            return;
        }
        // A copy, because the selections called in the loop are outside code and could add or
        // close listeners.
        const auto listeners = n.listeners;
        for (const auto& rec : listeners) {
            if (!rec->sel) {
                // When the element has had no value before, the new one is passed as the previous
                // one too, so the listener does not get a null.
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
            // No stored selection means the listener was added while the element was in error; the
            // new pick then serves as both values.
            ValuePtr prev = rec->selected ? std::move(rec->selected) : picked;
            rec->selected = picked;
            s.notices.push_back({rec, std::move(prev), std::move(picked), {}});
        }
        // A loading state is not an outcome, so those awaiting the future go on waiting through
        // it.
        if (!n.isAsync() || !n.def->ops->loading(now))
            settleWaiters(n);
    }

    void settleWaiters(Node& n)
    {
        for (auto& w : n.waiters) {
            if (w->settled)
                continue;
            // The outcome is copied into the wait, so the coroutine gets what was current now even
            // if the element changes before it resumes. On a failure the result may hold the last
            // good value; awaitData() tests the failure first.
            w->settled = true;
            w->result = n.value;
            w->failure = n.error;
            sched->notices.push_back({{}, {}, {}, w});
        }
        n.waiters.clear();
    }

    void drain()
    {
        Scheduler& s = *sched;
        // Called from within a listener, this returns at once. The outer loop is still running and
        // picks up whatever was added, which keeps the delivery order.
        if (s.draining)
            return;
        s.draining = true;
        struct Reset {
            Scheduler& s;
            ~Reset() { s.draining = false; }
        } reset{s};
        while (!s.notices.empty()) {
            // Taken off the queue before the call, since the listener or coroutine may queue
            // further notices.
            Notice nt = std::move(s.notices.front());
            s.notices.pop_front();
            if (nt.wait) {
                // Exchanged for null so that a coroutine is resumed only once. A null handle means
                // the build has not suspended on this wait; should it still come to it, it finds
                // it settled and does not suspend.
                if (auto h = std::exchange(nt.wait->handle, {}))
                    h.resume();
                continue;
            }
            // Closed after the notice was queued.
            if (!nt.rec->node)
                continue;
            try {
                nt.rec->fn(nt.prev.get(), nt.next.get());
            } catch (...) {
                noteCallbackError();
            }
        }
    }

    // ---- edges, listeners, sessions ----------------------------------------------------------

    static void addEdge(Node& watcher, Node& source, const SelectorPtr& sel, ValuePtr picked, bool future)
    {
        // Watching the same source in the same way again adds no second edge and only refreshes
        // the stored selection. A whole-value edge, a selection and a future edge on one source
        // are kept apart, as each has its own filter.
        for (auto& e : watcher.deps) {
            if (e->source != &source || e->future != future)
                continue;
            if (sel ? (e->sel && e->sel->sameAs(*sel)) : !e->sel) {
                if (sel)
                    e->selected = std::move(picked);
                return;
            }
        }
        auto e = std::make_unique<Edge>(Edge{&watcher, &source, sel, std::move(picked), future});
        source.dependents.push_back(e.get());
        watcher.deps.push_back(std::move(e));
    }

    static void dropDeps(Node& n)
    {
        auto deps = std::move(n.deps);
        n.deps.clear();
        // Works on the list moved out of the node. Each source is offered for disposal only after
        // its edge is gone, so that it can count as unobserved.
        for (auto& e : deps) {
            Node* src = e->source;
            std::erase(src->dependents, e.get());
            src->home->candidate(*src);
        }
    }

    static void closeRec(ListenerRec& r)
    {
        // Clearing the node first makes a second call do nothing. The caller must hold its own
        // reference to the record, because erasing it from the list drops the element's.
        Node* n = std::exchange(r.node, nullptr);
        if (!n)
            return;
        std::erase_if(n->listeners, [&](const auto& p) { return p.get() == &r; });
        n->home->candidate(*n);
    }

    // Ends a build: its Ref goes stale, its onDispose callbacks run (last registered first), its
    // listeners are removed and builds it has awaiting a future are woken to end.
    void retire(const std::shared_ptr<Session>& sp, bool quiet)
    {
        if (!sp)
            return;
        Session& s = *sp;
        // Cleared before the callbacks, so a callback that uses the retired Ref gets a
        // StaleRefError instead of attaching something to a finished build.
        s.node = nullptr;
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
            if (!w || w->settled)
                continue;
            // Removed from the source so that its next outcome does not settle the wait again. The
            // stale flag makes awaitData() throw StaleRefError, with which runAsyncBuild() ends
            // quietly and releases what its frame holds.
            std::erase(source->waiters, w);
            w->settled = true;
            w->stale = true;
            sched->notices.push_back({{}, {}, {}, std::move(w)});
        }
    }

    std::shared_ptr<ListenerRec> addListener(const DefPtr& def, const SelectorPtr& sel, ListenFn fn, bool fire, Node* owner)
    {
        Node& n = obtain(def);
        n.home->ensureFresh(n);
        // Without `fire` an element in error is accepted: the listener is attached and first hears
        // of the next good value.
        if (fire && n.error)
            std::rethrow_exception(n.error);
        auto rec = std::make_shared<ListenerRec>();
        rec->fn = std::move(fn);
        rec->sel = sel;
        rec->owner = owner;
        // Picked before the listener is attached, so a selection that throws leaves nothing
        // registered.
        if (sel && !n.error)
            rec->selected = sel->pick(n.value.get());
        rec->node = &n;
        n.listeners.push_back(rec);
        // This first call is made directly, not queued, with the current value as both arguments.
        // If it throws, the listener is removed and the caller gets the exception.
        if (fire) {
            const void* cur = sel ? rec->selected.get() : n.value.get();
            try {
                rec->fn(cur, cur);
            } catch (...) {
                closeRec(*rec);
                throw;
            }
        }
        return rec;
    }

    ValuePtr readNode(const DefPtr& def, const SelectorPtr& sel)
    {
        Node& n = obtain(def);
        n.home->ensureFresh(n);
        // A read leaves no edge behind. An auto-dispose element that nothing observes therefore
        // goes at the next disposal check, unless it is watched or listened to by then.
        if (!n.observed())
            n.home->candidate(n);
        if (n.error)
            std::rethrow_exception(n.error);
        return sel ? sel->pick(n.value.get()) : n.value;
    }

    void* notifierOf(const DefPtr& def)
    {
        Node& n = obtain(def);
        n.home->ensureFresh(n);
        if (!n.observed())
            n.home->candidate(n);
        // Unlike readNode(), this does not rethrow a failed build, so the notifier can still be
        // reached while its state is an error.
        return n.spec.notifierPtr;
    }

    void invalidate(const ProviderDef& def)
    {
        // Elements that do not exist are not created. Existing ones without observers are only
        // marked and build again on their next use.
        if (def.isFamily)
            forEachMember(def, [&](Node& n) { n.home->markDirty(n); });
        else if (Node* n = find(def))
            n->home->markDirty(*n);
    }

    bool exists(const ProviderDef& def)
    {
        if (orphaned)
            return false;
        if (!def.isFamily)
            return find(def) != nullptr;
        bool any = false;
        forEachMember(def, [&](Node&) { any = true; });
        return any;
    }

    // ---- disposal --------------------------------------------------------------------------

    void candidate(Node& n)
    {
        // Being queued decides nothing yet: disposable() looks again when the check runs, and an
        // element observed by then is kept. The flag allows one entry per element.
        if (!n.def->autoDispose || n.candidate || n.disposing || tearingDown)
            return;
        n.candidate = true;
        sched->candidates.push_back(&n);
        postCheck();
    }

    void postCheck()
    {
        Scheduler& s = *sched;
        if (s.checkPosted || s.candidates.empty())
            return;
        // One check at a time is posted, for the whole tree. Leaving it to a later turn of the
        // loop gives an element time to be watched again. The call is bound to `context`, so it is
        // dropped when the root's scheduler is destroyed and never uses a dead root pointer.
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

    static bool disposable(const Node& n)
    {
        return n.def->autoDispose && !n.observed() && !n.building && !n.checking && !n.disposing;
    }

    void runDisposeCheck()
    {
        Scheduler& s = *sched;
        // Disposal in the middle of an update could free nodes that the update still points to, so
        // the check is put off.
        if (s.busy()) {
            postCheck();
            return;
        }
        op([&] {
            // Disposing an element may make its sources candidates, and these join the queue being
            // emptied. If B alone watched A, both go in this one pass.
            while (!s.candidates.empty()) {
                Node* n = s.candidates.front();
                s.candidates.pop_front();
                n->candidate = false;
                if (disposable(*n))
                    n->home->dispose(*n);
            }
        });
    }

    // onDispose callbacks, then the value and the build (with a notifier, unless a running
    // build still holds it) are released, then the element's own dependencies.
    void dispose(Node& n)
    {
        n.disposing = true;
        auto it = nodes.find(n.def.get());
        // Taken out of the map before any callback runs, so a callback that asks for the same
        // provider does not meet the dying node. `owned` keeps the node alive until the end of
        // this method.
        std::unique_ptr<Node> owned = std::move(it->second);
        nodes.erase(it);
        Scheduler& s = *sched;
        if (n.inPending) {
            // Nulled, not erased, as stabilize() may be going through this list by index.
            std::replace(s.pending.begin(), s.pending.end(), &n, static_cast<Node*>(nullptr));
            n.inPending = false;
        }
        if (n.candidate) {
            std::erase(s.candidates, &n);
            n.candidate = false;
        }
        // Kept for the notifier, which may outlive its element and still be asked for its state.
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
            // No outcome can come any more, so builds awaiting this element are woken as stale;
            // otherwise their coroutines would stay suspended.
            w->settled = true;
            w->stale = true;
            s.notices.push_back({{}, {}, {}, w});
        }
        n.waiters.clear();
        // Subscriptions still held outside become inactive, and notices already queued for them
        // are skipped.
        for (auto& r : n.listeners)
            r->node = nullptr;
        n.listeners.clear();
        for (Edge* e : std::vector<Edge*>(n.dependents)) // only when tearing down a cycle
            std::erase_if(e->watcher->deps, [e](const auto& p) { return p.get() == e; });
        n.dependents.clear();
    }

    // Listeners opened from outside have no owner and do not count here, so an open Subscription
    // does not hold up the teardown.
    static bool heldByElement(const Node& n)
    {
        if (!n.dependents.empty())
            return true;
        return std::any_of(n.listeners.begin(), n.listeners.end(), [](const auto& r) { return r->owner; });
    }

    void teardown()
    {
        if (orphaned || tearingDown)
            return;
        // Children go first because their elements may watch elements stored here. The list is
        // copied since each child removes itself from it.
        for (ContainerImpl* child : std::vector<ContainerImpl*>(children)) {
            child->teardown();
            child->orphaned = true;
        }
        children.clear();
        if (parent)
            std::erase(parent->children, this);
        // From here on usable() throws and candidate() does nothing, so callbacks run during
        // disposal cannot start operations or create elements here.
        tearingDown = true;
        // Goes in rounds, watchers before what they watch. If C watches B and B watches A, the
        // first round disposes C, the second B, the third A.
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
            // Newest first within a round, so the order follows creation and not the layout of the
            // hash map.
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
            // Listener calls still queued are thrown away at the root; only the coroutines are
            // resumed. A child instead drains the shared queue, or leaves it to the operation that
            // is running.
            while (!s.notices.empty()) {
                Notice nt = std::move(s.notices.front());
                s.notices.pop_front();
                if (nt.wait)
                    if (auto h = std::exchange(nt.wait->handle, {}))
                        h.resume();
            }
        } else if (!s.busy()) {
            drain();
        }
    }
};

// ---- session helpers used by the typed wrappers ------------------------------------------------

namespace {
// Entry check of the Ref methods: it throws before a stale build can reach the node.
Session& live(Session* s)
{
    if (!s->node)
        throw StaleRefError();
    return *s;
}
} // namespace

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

// The last good value, which is still there after a failed build. Null when the build is stale or
// no build has succeeded yet.
ValuePtr sessionPrevious(const Session& s)
{
    return s.node ? s.node->value : nullptr;
}

void completeAsync(Session& s, ValuePtr value)
{
    // Set even when the outcome is dropped below, since the build itself is over.
    s.completed = true;
    if (!s.node || s.dropResult)
        return;
    // The coroutine finished before build() returned, so the node is still in rebuild(). The
    // result is set aside for commit() instead of being announced from inside the build.
    if (s.inBuild) {
        s.syncResult = std::move(value);
        return;
    }
    Node& n = *s.node;
    if (n.mark == Mark::Dirty)
        return; // already known to be outdated; its rebuild follows
    ContainerImpl& c = *n.home;
    // A normal change from here on: watchers are marked and listeners told when this operation
    // closes.
    c.op([&] { c.setValue(n, std::move(value)); });
}

ValuePtr asyncOutcome(Session& s, ValuePtr loadingValue)
{
    if (s.syncResult)
        return std::move(s.syncResult);
    return loadingValue;
}

// ---- notifiers ---------------------------------------------------------------------------------

NotifierBase::NotifierBase() : link_(std::make_shared<NotifierLink>()) { }
NotifierBase::~NotifierBase() = default;

Ref& NotifierBase::ref()
{
    if (!link_->session)
        throw std::logic_error("zafi::state: a notifier's ref() used before its first build");
    // A pending rebuild runs first, so that what an operation watches now belongs to the build
    // that will stay current (a rebuild drops the dependencies of the build before it).
    if (Node* n = link_->session->node; n && !n->building && !n->checking && n->mark != Mark::Clean) {
        ContainerImpl& c = *n->home;
        c.op([&] { c.ensureFresh(*n); });
    }
    return link_->session->ref;
}

const ValuePtr& NotifierBase::stateRaw() const
{
    Session* s = link_->session.get();
    Node* n = s ? s->node : nullptr;
    // The element is gone or was never built. The saved state is null in the second case, which
    // callers have to handle.
    if (!n)
        return link_->finalState;
    // While the element is building or checking, ensureFresh() would report a cycle, so the value
    // from before is returned.
    if (!n->building && !n->checking && n->mark != Mark::Clean) {
        ContainerImpl& c = *n->home;
        c.op([&] { c.ensureFresh(*n); });
    }
    return n->value;
}

void NotifierBase::setStateRaw(ValuePtr state)
{
    Session* s = link_->session.get();
    Node* n = s ? s->node : nullptr;
    if (!n)
        throw StaleRefError();
    // The value build() returns would overwrite the state set here, so the call is refused.
    if (n->building)
        throw std::logic_error(std::string("zafi::state: setState() inside build() of ") + n->def->name);
    ContainerImpl& c = *n->home;
    c.op([&] {
        c.ensureFresh(*n); // a pending rebuild runs first, so it cannot overwrite the new state
        // Read again from the link, because the rebuild above may have replaced the session that
        // `s` points to.
        Session& current = *link_->session;
        // An async build is still under way; its later outcome must not replace the state being
        // set now.
        if (!current.completed)
            current.dropResult = true;
        c.setValue(*n, std::move(state));
    });
}

} // namespace detail

// ---- Subscription ------------------------------------------------------------------------------

void Subscription::close() noexcept
{
    if (!rec_)
        return;
    // Works without the container: if that is gone, the record's node is already null and the call
    // does nothing.
    detail::ContainerImpl::closeRec(*rec_);
    rec_.reset();
}

bool Subscription::active() const noexcept
{
    return rec_ && rec_->node;
}

// ---- Container ---------------------------------------------------------------------------------

Container::Container(std::vector<Override> overrides)
    : d_(std::make_unique<detail::ContainerImpl>(this, nullptr, std::move(overrides)))
{ }

Container::Container(Container& parent, std::vector<Override> overrides)
    : d_(std::make_unique<detail::ContainerImpl>(this, parent.d_.get(), std::move(overrides)))
{ }

Container::~Container()
{
    _life.end();
    d_->teardown();
}

detail::ValuePtr Container::readRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel)
{
    return d_->op([&] { return d_->readNode(def, sel); });
}

void* Container::notifierRaw(const detail::DefPtr& def)
{
    return d_->op([&] { return d_->notifierOf(def); });
}

Subscription Container::listenRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel, detail::ListenFn fn, bool fire)
{
    return Subscription(d_->op([&] { return d_->addListener(def, sel, std::move(fn), fire, nullptr); }));
}

void Container::invalidateRaw(const detail::ProviderDef& def)
{
    d_->op([&] { d_->invalidate(def); });
}

bool Container::existsRaw(const detail::ProviderDef& def) const
{
    return d_->exists(def);
}

std::size_t Container::elementCount() const noexcept
{
    // Counts what is stored here. Elements obtained through a child without overrides live in the
    // root, so such a child reports 0.
    return d_->nodes.size();
}

void Container::flush()
{
    // Inside a running update the call does nothing, and the posted check does the work later.
    // Otherwise the root runs it now for the whole tree, as the candidates are shared.
    if (d_->orphaned || d_->tearingDown || d_->sched->busy())
        return;
    d_->root()->runDisposeCheck();
}

// ---- Ref ---------------------------------------------------------------------------------------

detail::ValuePtr Ref::watchRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel)
{
    detail::Session& s = detail::live(s_);
    detail::Node& me = *s.node;
    detail::ContainerImpl& c = *me.home;
    return c.op([&]() -> detail::ValuePtr {
        detail::Node& d = c.obtain(def);
        // Tested separately because an async build that has suspended once no longer has
        // `building` set, so ensureFresh() would not notice that it watches itself.
        if (&d == &me)
            detail::ContainerImpl::throwCycle(me);
        d.home->ensureFresh(d);
        // Bringing the source up to date can run other code that retires this very build. An edge
        // added after that would belong to the build that replaced it.
        if (!s.node)
            throw StaleRefError();
        detail::ValuePtr picked = (sel && !d.error) ? sel->pick(d.value.get()) : nullptr;
        // Added even when the source is in error, before the rethrow, so that this element is
        // rebuilt once the source recovers.
        detail::ContainerImpl::addEdge(me, d, sel, picked, false);
        if (d.error)
            std::rethrow_exception(d.error);
        return sel ? picked : d.value;
    });
}

detail::ValuePtr Ref::readRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel)
{
    detail::ContainerImpl& c = *detail::live(s_).node->home;
    return c.op([&] { return c.readNode(def, sel); });
}

void Ref::listenRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel, detail::ListenFn fn, bool fire)
{
    detail::Session& s = detail::live(s_);
    detail::Node* me = s.node;
    detail::ContainerImpl& c = *me->home;
    c.op([&] {
        auto rec = c.addListener(def, sel, std::move(fn), fire, me);
        // As in watchRaw(), this build may have been retired meanwhile; its listeners were removed
        // then, so this late one has to be closed by hand.
        if (!s.node) {
            detail::ContainerImpl::closeRec(*rec);
            throw StaleRefError();
        }
        // Handing the record to the session ties the listener to this build: the next rebuild or
        // the disposal closes it.
        s.subs.push_back(std::move(rec));
    });
}

void* Ref::notifierRaw(const detail::DefPtr& def)
{
    detail::ContainerImpl& c = *detail::live(s_).node->home;
    return c.op([&] { return c.notifierOf(def); });
}

void Ref::invalidateRaw(const detail::ProviderDef& def)
{
    detail::ContainerImpl& c = *detail::live(s_).node->home;
    c.op([&] { c.invalidate(def); });
}

void Ref::invalidateSelf()
{
    detail::Node& me = *detail::live(s_).node;
    detail::ContainerImpl& c = *me.home;
    // Called during the element's own build this only asks for another run after it. A build that
    // does so every time ends at the rebuild limit.
    c.op([&] { c.markDirty(me); });
}

void Ref::onDispose(std::function<void()> cb)
{
    detail::live(s_).onDispose.push_back(std::move(cb));
}

// The one query that can be made on a stale Ref without an exception, for instance after a
// co_await.
bool Ref::mounted() const noexcept
{
    return s_->node != nullptr;
}

Container& Ref::container()
{
    return *detail::live(s_).node->home->pub;
}

std::shared_ptr<detail::FutureWait> Ref::watchFutureRaw(const detail::DefPtr& def)
{
    detail::Session& s = detail::live(s_);
    detail::Node& me = *s.node;
    detail::ContainerImpl& c = *me.home;
    return c.op([&] {
        detail::Node& d = c.obtain(def);
        if (&d == &me)
            detail::ContainerImpl::throwCycle(me);
        d.home->ensureFresh(d);
        if (!s.node)
            throw StaleRefError();
        // The edge stays after the wait is settled, so a later change of the source rebuilds this
        // element.
        detail::ContainerImpl::addEdge(me, d, nullptr, nullptr, true);
        auto w = std::make_shared<detail::FutureWait>();
        w->waiter = s.shared_from_this();
        // With the outcome already known the wait is born settled, and awaitData() goes on without
        // suspending.
        if (d.error) {
            w->settled = true;
            w->failure = d.error;
        } else if (!d.def->ops->loading(d.value.get())) {
            w->settled = true;
            w->result = d.value;
        } else {
            // Registered on both sides: the source settles the wait when it delivers, and the
            // session abandons it if this build is retired first.
            d.waiters.push_back(w);
            s.waits.emplace_back(w, &d);
        }
        return w;
    });
}

} // namespace zafi::state
