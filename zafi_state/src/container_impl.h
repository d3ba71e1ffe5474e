#pragma once
// The engine behind Container and Ref, for the container's own sources only: the records of the
// element graph and ContainerImpl, whose members are defined by concern:
//   container_graph.cpp       providers resolved to elements, the edges between them, listeners
//   container_scheduling.cpp  operations, propagation of a change, delivery of notifications
//   container_disposal.cpp    ending builds, disposing unobserved elements, teardown
//   container_async.cpp       builds that await a future, and the async wrappers' session helpers
#include "zafi_state/src/async_value.h"
#include "zafi_state/src/core.h"
#include "zafi_state/src/state_logging.h"

#include <QObject>

#include <deque>
#include <memory>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace zafi::state::detail {

enum class Mark : unsigned char { Clean, Check, Dirty };

inline bool sameValue(const ValueOps* ops, const ValuePtr& a, const ValuePtr& b)
{
    if (a.get() == b.get())
        return true;
    return a && b && ops->equal && ops->equal(a.get(), b.get());
}

struct Node;

// "watcher watches source".
struct Edge {
    Node* watcher;
    Node* source;
    SelectorPtr sel;
    ValuePtr selected; // the watcher's last view of the selection
    bool future; // Ref::watchFuture
};

struct ListenerRec {
    Node* node = nullptr; // null once closed, or when the element or its container is gone
    ListenFn fn;
    SelectorPtr sel;
    ValuePtr selected;
    Node* owner = nullptr; // the element whose build registered it (Ref::listen)
};

struct NotifierLink {
    std::shared_ptr<Session> session; // of the element's current build
    ValuePtr finalState; // the state when the element was disposed
};

struct Session : std::enable_shared_from_this<Session> {
    explicit Session(Node* n) : node(n), ref(this) { }
    Node* node; // null once superseded or disposed
    Ref ref;
    std::vector<std::function<void()>> onDispose;
    std::vector<std::shared_ptr<ListenerRec>> subs;
    std::vector<std::pair<std::weak_ptr<FutureWait>, Node*>> waits;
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
    bool disposing = false;

    bool isAsync() const noexcept { return def->ops->loading != nullptr; }
    bool observed() const noexcept { return !dependents.empty() || !listeners.empty(); }
};

struct Notice {
    std::shared_ptr<ListenerRec> rec;
    ValuePtr prev;
    ValuePtr next;
    std::shared_ptr<FutureWait> wait;
};

// Shared by a root container and all its children.
struct Scheduler {
    QObject context; // owner of the posted disposal check
    std::vector<Node*> pending;
    std::deque<Notice> notices;
    std::deque<Node*> candidates; // served first come, first served: dependencies in the order taken
    std::exception_ptr callbackError;
    std::uint64_t wave = 0;
    int depth = 0;
    bool stabilizing = false;
    bool draining = false;
    bool checkPosted = false;

    bool busy() const noexcept { return depth > 0 || stabilizing || draining; }
};

class ContainerImpl {
public:
    ContainerImpl(Container* pub, ContainerImpl* parent, std::vector<Override> overrides);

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
        explicit OpScope(ContainerImpl& c) : c_(c)
        {
            c.usable();
            Scheduler& s = *c.sched;
            if (s.depth == 0 && !s.stabilizing)
                ++s.wave;
            ++s.depth;
        }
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
        if constexpr (std::is_void_v<decltype(f())>) {
            f();
            scope.done();
        } else {
            auto r = f();
            scope.done();
            return r;
        }
    }

    // ---- providers resolved to elements (container_graph.cpp) ----------------------------
    bool overrides(const ProviderDef& def) const;
    ContainerImpl* ownerFor(const ProviderDef& def);
    const Maker& makerFor(const ProviderDef& def) const;
    Node* find(const ProviderDef& def);
    Node& obtain(const DefPtr& def);

    template <class Fn>
    void forEachMember(const ProviderDef& family, Fn fn)
    {
        for (ContainerImpl* c = this; c; c = c->parent) {
            std::vector<Node*> members;
            for (auto& [key, n] : c->nodes)
                if (n->def->family() == &family)
                    members.push_back(n.get());
            for (Node* n : members)
                fn(*n);
        }
    }

    // ---- edges, listeners and reads (container_graph.cpp) --------------------------------
    // The element def names, brought up to date for a watch by the build of s; throws on a cycle
    // and when that build ended meanwhile.
    Node& watchedSource(Session& s, const DefPtr& def);
    static void addEdge(Node& watcher, Node& source, const SelectorPtr& sel, ValuePtr picked, bool future);
    static void dropDeps(Node& n);
    static void closeRec(ListenerRec& r);
    std::shared_ptr<ListenerRec> addListener(const DefPtr& def, const SelectorPtr& sel, ListenFn fn, bool fire, Node* owner);
    ValuePtr readNode(const DefPtr& def, const SelectorPtr& sel);
    void* notifierOf(const DefPtr& def);
    void invalidate(const ProviderDef& def);
    bool exists(const ProviderDef& def);

    // ---- operations and propagation (container_scheduling.cpp) ---------------------------
    void finish();

    // The first failure of a listener or callback is thrown to the caller once the update ends;
    // later ones in the same update are only logged.
    void noteCallbackError();

    void pushPending(Node& n);
    void markDirty(Node& n);
    void stabilize();
    static void throwCycle(const Node& n);

    // Brings n up to date (it may be marked again by its own build; the rebuild limit ends that).
    void ensureFresh(Node& n);

    void update(Node& n);
    void rebuild(Node& n);
    void commit(Node& n, ValuePtr v, std::exception_ptr err);
    void setValue(Node& n, ValuePtr v);
    void onChanged(Node& n, const ValuePtr& old);
    void drain();

    // ---- futures (container_async.cpp) ---------------------------------------------------
    static bool awaitedBy(const Node& source, const Node& watcher);
    void settleWaiters(Node& n);

    // ---- builds ended, elements disposed (container_disposal.cpp) ------------------------
    // Ends a build: its Ref goes stale, its onDispose callbacks run (last registered first), its
    // listeners are removed and builds it has awaiting a future are woken to end.
    void retire(const std::shared_ptr<Session>& sp, bool quiet);

    void candidate(Node& n);
    void postCheck();
    static bool disposable(const Node& n);
    void runDisposeCheck();

    // onDispose callbacks, then the value and the build (with a notifier, unless a running
    // build still holds it) are released, then the element's own dependencies.
    void dispose(Node& n);

    static bool heldByElement(const Node& n);
    void teardown();
};

// The session of a Ref whose build is current; StaleRefError once it is superseded or disposed.
inline Session& live(Session* s)
{
    if (!s->node)
        throw StaleRefError();
    return *s;
}

} // namespace zafi::state::detail
