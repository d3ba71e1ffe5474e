// The public side of the container: provider definitions, Container, Ref, Subscription and the
// notifier base; the engine behind them is ContainerImpl (container_impl.h).

#include "zafi_state/src/container_impl.h"

#include <stdexcept>
#include <string>

namespace zafi::state {

const char* StaleRefError::what() const noexcept
{
    return "zafi::state: used the Ref of a build that was superseded or disposed";
}

namespace detail {

ProviderDef::~ProviderDef() = default;

// The definition's address is its hash; the name plays no part, so two definitions with equal
// names still hash as separate objects.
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

QString describeError(const std::exception_ptr& e)
{
    try {
        // Rethrowing is how the exception behind the pointer is reached. `e` must not be null,
        // which AsyncValue::errorMessage() checks before calling.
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
    // The session is read from the link again here, because the rebuild above may have put a new
    // one in place of the one tested at the top.
    return link_->session->ref;
}

// Returns the element's value, running a pending rebuild first. Without a live element it returns
// finalState, which dispose() fills before the onDispose callbacks run, so those can still read
// the last state. The result may be null, which AsyncNotifier::state() turns into loading.
const ValuePtr& NotifierBase::stateRaw() const
{
    Session* s = link_->session.get();
    Node* n = s ? s->node : nullptr;
    if (!n)
        return link_->finalState;
    // While the element is being built or checked its value is returned as it stands. A build()
    // that reads its own state therefore sees the previous one instead of starting itself again.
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
    // The value build() produces would compete with this one, so setting state from inside it is
    // refused.
    if (n->building)
        throw std::logic_error(std::string("zafi::state: setState() inside build() of ") + n->def->name);
    ContainerImpl& c = *n->home;
    c.op([&] {
        c.ensureFresh(*n); // a pending rebuild runs first, so it cannot overwrite the new state
        // Fetched only after ensureFresh(), since a rebuild may have replaced the session that `s`
        // points to.
        Session& current = *link_->session;
        // An async build is still suspended. If it is awaiting a reply when setState(data(5))
        // arrives, dropResult makes completeAsync() discard the late reply and 5 stays.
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
    // Safe to reach after the element is gone: dispose() clears the record's node, and closeRec()
    // then returns at once.
    detail::ContainerImpl::closeRec(*rec_);
    rec_.reset();
}

bool Subscription::active() const noexcept
{
    // Holding a record is not enough, because a disposed element leaves the record behind with a
    // null node.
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
    // Returns early if the parent's teardown already went through this container.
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
    // The null owner marks a listener that belongs to no element, so heldByElement() ignores it
    // and it does not delay teardown.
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
    return d_->nodes.size();
}

void Container::flush()
{
    // `orphaned` has to be tested first: a child borrows its scheduler from the root, which may
    // already be destroyed.
    if (d_->orphaned || d_->tearingDown || d_->sched->busy())
        return;
    // The candidate queue is shared by the whole container tree, so the check starts at the root
    // and may dispose elements of other containers too.
    d_->root()->runDisposeCheck();
}

// ---- Ref ---------------------------------------------------------------------------------------

detail::ValuePtr Ref::watchRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel)
{
    detail::Session& s = detail::live(s_);
    detail::Node& me = *s.node;
    detail::ContainerImpl& c = *me.home;
    return c.op([&]() -> detail::ValuePtr {
        detail::Node& d = c.watchedSource(s, def);
        detail::ValuePtr picked = (sel && !d.error) ? sel->pick(d.value.get()) : nullptr;
        // The edge is recorded before an error is rethrown. A build that fails because its source
        // failed thus still depends on that source and can be rebuilt when it recovers.
        detail::ContainerImpl::addEdge(me, d, sel, picked, false);
        if (d.error)
            std::rethrow_exception(d.error);
        return sel ? picked : d.value;
    });
}

detail::ValuePtr Ref::readRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel)
{
    detail::ContainerImpl& c = *detail::live(s_).node->home;
    // No edge is added, so later changes of the element do not rebuild this one.
    return c.op([&] { return c.readNode(def, sel); });
}

void Ref::listenRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel, detail::ListenFn fn, bool fire)
{
    detail::Session& s = detail::live(s_);
    detail::Node* me = s.node;
    detail::ContainerImpl& c = *me->home;
    c.op([&] {
        auto rec = c.addListener(def, sel, std::move(fn), fire, me);
        // With `fire`, the callback has already run and may have ended this build. retire() has
        // then emptied `subs`, so a record added now would never be closed by it; it is closed
        // here instead.
        if (!s.node) {
            detail::ContainerImpl::closeRec(*rec);
            throw StaleRefError();
        }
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
    // Marks the element itself, with no lookup through its definition.
    c.op([&] { c.markDirty(me); });
}

void Ref::onDispose(std::function<void()> cb)
{
    // The callback is stored on the session, so it belongs to this one build, and retire() runs it
    // when that build ends.
    detail::live(s_).onDispose.push_back(std::move(cb));
}

bool Ref::mounted() const noexcept
{
    // Reads the session directly instead of through live(), so code resuming after a wait can ask
    // this on a Ref that is already stale.
    return s_->node != nullptr;
}

Container& Ref::container()
{
    // This is the container that owns the element, which may be a parent of the one it was first
    // read through.
    return *detail::live(s_).node->home->pub;
}

} // namespace zafi::state
