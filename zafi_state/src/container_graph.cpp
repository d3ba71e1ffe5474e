// The element graph: providers resolved to elements (through the overrides of a container and
// its parents), the edges from watchers to their sources, listeners, reads and invalidation.
#include "zafi_state/src/container_impl.h"

namespace zafi::state::detail {

ContainerImpl::ContainerImpl(Container* pub, ContainerImpl* parent, std::vector<Override> overrides) : pub(pub), parent(parent)
{
    if (parent) {
        parent->usable();
        // The whole tree shares the root's scheduler, and with it one queue of notices and one of
        // disposal candidates.
        sched = parent->sched;
        parent->children.push_back(this);
    } else {
        ownScheduler = std::make_unique<Scheduler>();
        sched = ownScheduler.get();
    }
    for (Override& o : overrides) {
        // overrides_ is keyed by raw pointer; keeping the shared pointer here stops a key from
        // dangling once the caller drops its provider. When a target is listed twice, the later
        // maker replaces the earlier one.
        overrideKeys.push_back(o.target_);
        overrides_[o.target_.get()] = std::move(o.make_);
    }
}

bool ContainerImpl::overrides(const ProviderDef& def) const
{
    return overrides_.count(&def) || (def.family() && overrides_.count(def.family()));
}

// Climbs to the nearest container that overrides the provider or its family, else to the root.
// With an override in a child, a read from a grandchild stops at the child, while other providers
// resolve to the root's shared element.
ContainerImpl* ContainerImpl::ownerFor(const ProviderDef& def)
{
    ContainerImpl* c = this;
    while (c->parent && !c->overrides(def))
        c = c->parent;
    return c;
}

// The most specific maker wins: an override of this very definition, then one of its family, then
// the family's own maker.
const Maker& ContainerImpl::makerFor(const ProviderDef& def) const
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

Node* ContainerImpl::find(const ProviderDef& def)
{
    ContainerImpl* owner = ownerFor(def);
    auto it = owner->nodes.find(&def);
    return it == owner->nodes.end() ? nullptr : it->second.get();
}

// Finds or creates the element without building it; callers follow up with ensureFresh() to get a
// value.
Node& ContainerImpl::obtain(const DefPtr& def)
{
    ContainerImpl* owner = ownerFor(*def);
    if (auto it = owner->nodes.find(def.get()); it != owner->nodes.end())
        return *it->second;
    owner->usable();
    auto node = std::make_unique<Node>();
    node->home = owner;
    node->def = def;
    // Creation order, which teardown() uses to dispose newer elements first.
    node->seq = owner->nextSeq++;
    node->spec = owner->makerFor(*def)(def);
    Node& n = *node;
    owner->nodes.emplace(def.get(), std::move(node));
    return n;
}

Node& ContainerImpl::watchedSource(Session& s, const DefPtr& def)
{
    Node& me = *s.node;
    Node& d = obtain(def);
    if (&d == &me)
        throwCycle(me);
    d.home->ensureFresh(d);
    // Bringing the source up to date can run other code that ends the calling build. Its node is
    // then null and no edge may be added.
    if (!s.node)
        throw StaleRefError();
    return d;
}

void ContainerImpl::addEdge(Node& watcher, Node& source, const SelectorPtr& sel, ValuePtr picked, bool future)
{
    for (auto& e : watcher.deps) {
        // A value edge and a future edge to the same source are kept apart.
        if (e->source != &source || e->future != future)
            continue;
        if (sel ? (e->sel && e->sel->sameAs(*sel)) : !e->sel) {
            // Watching the same thing twice reuses the edge and just updates the picked value it
            // remembers.
            if (sel)
                e->selected = std::move(picked);
            return;
        }
    }
    auto e = std::make_unique<Edge>(Edge{&watcher, &source, sel, std::move(picked), future});
    // The watcher owns the edge and the source holds a bare pointer, so dropDeps() must unlink it
    // from the source before freeing it.
    source.dependents.push_back(e.get());
    watcher.deps.push_back(std::move(e));
}

void ContainerImpl::dropDeps(Node& n)
{
    auto deps = std::move(n.deps);
    n.deps.clear();
    for (auto& e : deps) {
        Node* src = e->source;
        std::erase(src->dependents, e.get());
        // The source may have lost its last observer, so it is offered for disposal.
        src->home->candidate(*src);
    }
}

void ContainerImpl::closeRec(ListenerRec& r)
{
    // Clearing the node first makes a second call do nothing. The caller must hold a reference to
    // the record, because the element's own is erased next.
    Node* n = std::exchange(r.node, nullptr);
    if (!n)
        return;
    std::erase_if(n->listeners, [&](const auto& p) { return p.get() == &r; });
    n->home->candidate(*n);
}

std::shared_ptr<ListenerRec> ContainerImpl::addListener(const DefPtr& def, const SelectorPtr& sel, ListenFn fn, bool fire,
                                                        Node* owner)
{
    Node& n = obtain(def);
    n.home->ensureFresh(n);
    // A listener that wants an immediate call has no value to receive, so it gets the error.
    // Without `fire` it is still registered and can hear of a recovery.
    if (fire && n.error)
        std::rethrow_exception(n.error);
    auto rec = std::make_shared<ListenerRec>();
    rec->fn = std::move(fn);
    rec->sel = sel;
    rec->owner = owner;
    if (sel && !n.error)
        rec->selected = sel->pick(n.value.get());
    rec->node = &n;
    n.listeners.push_back(rec);
    if (fire) {
        const void* cur = sel ? rec->selected.get() : n.value.get();
        try {
            // There is no earlier value yet, so the current one is passed in both places.
            rec->fn(cur, cur);
        } catch (...) {
            closeRec(*rec);
            throw;
        }
    }
    return rec;
}

ValuePtr ContainerImpl::readNode(const DefPtr& def, const SelectorPtr& sel)
{
    Node& n = obtain(def);
    n.home->ensureFresh(n);
    // Nothing would otherwise queue an element that was merely read, so it is offered for disposal
    // here, before a stored error is rethrown.
    if (!n.observed())
        n.home->candidate(n);
    if (n.error)
        std::rethrow_exception(n.error);
    return sel ? sel->pick(n.value.get()) : n.value;
}

void* ContainerImpl::notifierOf(const DefPtr& def)
{
    Node& n = obtain(def);
    n.home->ensureFresh(n);
    if (!n.observed())
        n.home->candidate(n);
    // A failed build is not rethrown here, unlike in readNode(), so the notifier stays reachable
    // for a retry.
    return n.spec.notifierPtr;
}

// An element that does not exist yet is not created for this.
void ContainerImpl::invalidate(const ProviderDef& def)
{
    if (def.isFamily)
        forEachMember(def, [&](Node& n) { n.home->markDirty(n); });
    else if (Node* n = find(def))
        n->home->markDirty(*n);
}

bool ContainerImpl::exists(const ProviderDef& def)
{
    // The lookup below climbs through parent pointers, which must not be followed once the parent
    // has been torn down.
    if (orphaned)
        return false;
    if (!def.isFamily)
        return find(def) != nullptr;
    bool any = false;
    forEachMember(def, [&](Node&) { any = true; });
    return any;
}

} // namespace zafi::state::detail
