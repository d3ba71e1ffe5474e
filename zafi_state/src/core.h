#pragma once
// The synchronous half of the state container: Container, Ref, Subscription, Provider,
// Notifier, NotifierProvider, families and selections. See container.h for an overview;
// include this header instead of container.h where no asynchronous provider is used (it does
// not pull in QCoro).

#include "zafi_state/src/detail.h"
#include "zafi_state/src/life_token.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace zafi::state {

template <class T>
class AsyncValue;
template <class S>
class AsyncNotifier;

namespace detail {
class ContainerImpl;
struct ListenerRec;
struct NotifierLink;
template <class V>
struct AsyncData;
template <class V>
struct AsyncData<AsyncValue<V>> {
    using type = V;
};
} // namespace detail

// Replaces how one provider (or every member of a family) is built inside one container.
class Override {
public:
    Override(detail::DefPtr target, detail::Maker make) : target_(std::move(target)), make_(std::move(make)) { }

private:
    friend class detail::ContainerImpl;
    detail::DefPtr target_;
    detail::Maker make_;
};

// Move-only handle of a listener. Dropping it (or close()) unsubscribes; it is safe to drop after
// the container is gone. While it is held the element it listens to stays alive.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<detail::ListenerRec> rec) : rec_(std::move(rec)) { }
    Subscription(Subscription&& o) noexcept = default;
    Subscription& operator=(Subscription&& o) noexcept
    {
        if (this != &o) {
            close();
            rec_ = std::move(o.rec_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { close(); }

    void close() noexcept;
    // True while it still listens (not closed, element and container alive).
    bool active() const noexcept;

private:
    std::shared_ptr<detail::ListenerRec> rec_;
};

namespace detail {
// What every provider, family and family member shares: its definition.
class ProviderBase {
public:
    const char* name() const noexcept { return def_->name; }
    // Internal: the definition identifying this provider, and its selection (none).
    const DefPtr& def() const noexcept { return def_; }
    static const SelectorPtr& selector() noexcept
    {
        static const SelectorPtr none;
        return none;
    }

protected:
    ProviderBase() = default;
    explicit ProviderBase(DefPtr def) : def_(std::move(def)) { }
    DefPtr def_;
};
} // namespace detail

// A provider's value seen through a selector: watchers and listeners react only when the
// selected value changes (operator==).
template <class V>
class Selection {
public:
    using value_type = V;
    Selection(detail::DefPtr def, detail::SelectorPtr sel) : def_(std::move(def)), sel_(std::move(sel)) { }
    const char* name() const noexcept { return def_->name; }
    const detail::DefPtr& def() const noexcept { return def_; }
    const detail::SelectorPtr& selector() const noexcept { return sel_; }

private:
    detail::DefPtr def_;
    detail::SelectorPtr sel_;
};

class Container {
public:
    explicit Container(std::vector<Override> overrides = {});
    // A child scope: the providers overridden here live in this container; every other provider
    // is read from `parent`, which must outlive it (if it does not, the child is emptied first
    // and refuses further use).
    Container(Container& parent, std::vector<Override> overrides);
    // Disposes every element, dependents before their dependencies.
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // The current value: T, a notifier's state, an AsyncValue<T>, or a selected field.
    template <class P>
    typename P::value_type read(const P& p)
    {
        return detail::take<typename P::value_type>(readRaw(p.def(), p.selector()));
    }
    // The notifier instance; valid while its element lives (for an autoDispose notifier: while
    // something listens to it).
    template <class NP>
    typename NP::notifier_type& notifier(const NP& np)
    {
        return *static_cast<typename NP::notifier_type*>(notifierRaw(np.def()));
    }
    // cb: (const V& prev, const V& next), (const V& next) or (). Called after the element has
    // settled, only when the value (or the selected field) changed. With fireImmediately the
    // callback runs once before listen() returns, with prev == next.
    template <class P, class F>
    [[nodiscard]] Subscription listen(const P& p, F cb, bool fireImmediately = false)
    {
        return listenRaw(p.def(), p.selector(), detail::wrapListener<typename P::value_type>(std::move(cb)), fireImmediately);
    }
    // Rebuilds the element (every member for a family) before returning, if anything observes
    // it; otherwise on its next use.
    template <class P>
    void invalidate(const P& p)
    {
        invalidateRaw(*p.def());
    }
    // Is the element alive (for a family: any member)? Never creates one.
    template <class P>
    bool exists(const P& p) const
    {
        return existsRaw(*p.def());
    }
    std::size_t elementCount() const noexcept; // elements living in this container
    // Runs the pending disposal check now (a no-op when called from inside a callback).
    void flush();
    // Alive until this container starts being destroyed: a coroutine that keeps a reference to
    // the container across a suspension takes one before and checks it after (life_token.h).
    [[nodiscard]] LifeToken::Guard lifeGuard() const noexcept { return _life.guard(); }

private:
    detail::ValuePtr readRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel);
    void* notifierRaw(const detail::DefPtr& def);
    Subscription listenRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel, detail::ListenFn fn, bool fire);
    void invalidateRaw(const detail::ProviderDef& def);
    bool existsRaw(const detail::ProviderDef& def) const;

    std::unique_ptr<detail::ContainerImpl> d_;
    LifeToken _life;
};

// What a build receives. Valid for that build (and, for notifiers, until the next rebuild);
// afterwards every operation but mounted() throws StaleRefError.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    // The current value; a change of it (of the selected field) rebuilds this element.
    template <class P>
    typename P::value_type watch(const P& p)
    {
        return detail::take<typename P::value_type>(watchRaw(p.def(), p.selector()));
    }
    // The current value, without a dependency.
    template <class P>
    typename P::value_type read(const P& p)
    {
        return detail::take<typename P::value_type>(readRaw(p.def(), p.selector()));
    }
    // A listener owned by this build: keeps `p` alive, never rebuilds this element; removed when
    // this element rebuilds or is disposed.
    template <class P, class F>
    void listen(const P& p, F cb, bool fireImmediately = false)
    {
        listenRaw(p.def(), p.selector(), detail::wrapListener<typename P::value_type>(std::move(cb)), fireImmediately);
    }
    // The notifier instance (no dependency).
    template <class NP>
    typename NP::notifier_type& notifier(const NP& np)
    {
        return *static_cast<typename NP::notifier_type*>(notifierRaw(np.def()));
    }
    // Awaits the data of an async provider (rethrows its error) and depends on it: when it starts
    // loading again, or changes while nobody awaits it, this element rebuilds. async.h.
    template <class P>
    QCoro::Task<typename detail::AsyncData<typename P::value_type>::type> watchFuture(const P& p);

    template <class P>
    void invalidate(const P& p)
    {
        invalidateRaw(*p.def());
    }
    void invalidateSelf();
    // Runs when this build is superseded (rebuild) or the element is disposed, in reverse order
    // of registration.
    void onDispose(std::function<void()> cb);
    bool mounted() const noexcept;
    Container& container();

private:
    friend struct detail::Session;
    explicit Ref(detail::Session* s) noexcept : s_(s) { }

    detail::ValuePtr watchRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel);
    detail::ValuePtr readRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel);
    void listenRaw(const detail::DefPtr& def, const detail::SelectorPtr& sel, detail::ListenFn fn, bool fire);
    void* notifierRaw(const detail::DefPtr& def);
    void invalidateRaw(const detail::ProviderDef& def);
    std::shared_ptr<detail::FutureWait> watchFutureRaw(const detail::DefPtr& def);

    detail::Session* s_;
};

// A family: fam(arg) is the provider of the member for `arg` (equal arguments, equal member).
// Arg needs operator== and qHash() or std::hash. invalidate(fam) invalidates every member.
template <class P, class Arg>
class Family : public detail::ProviderBase {
public:
    using member_type = P;
    using arg_type = Arg;
    explicit Family(detail::DefPtr def) : ProviderBase(std::move(def)) { }

    P operator()(Arg arg) const { return P(detail::makeMember<Arg>(def_, std::move(arg))); }
    // Builds every member with `f` in the container given this override (for Provider:
    // T(Ref&, const Arg&); AsyncProvider: Task<T>(Ref&, const Arg&); NotifierProvider: a factory).
    Override overrideWith(typename P::template FamilyBuild<Arg> f) const
    {
        return Override(def_, P::template memberMaker<Arg>(std::move(f)));
    }
};

namespace detail {
template <class V, class F>
auto makeSelection(const DefPtr& def, F f)
{
    using Picked = std::decay_t<std::invoke_result_t<const F&, const V&>>;
    auto sel = std::make_shared<Selector>();
    sel->ops = &kOps<Picked>;
    if constexpr (std::is_member_pointer_v<F>) {
        static_assert(sizeof(F) <= sizeof(sel->key));
        sel->kind = &kSelectorKind<F>;
        std::memcpy(sel->key, &f, sizeof(F));
    } else if constexpr (std::is_empty_v<F>) {
        sel->kind = &kSelectorKind<F>;
    }
    sel->pick = [f = std::move(f)](const void* v) -> ValuePtr {
        return std::make_shared<const Picked>(std::invoke(f, *static_cast<const V*>(v)));
    };
    return Selection<Picked>(def, std::move(sel));
}

// The typed part shared by Provider and AsyncProvider.
template <class V>
class ValueProviderBase : public ProviderBase {
public:
    // f: a data-member pointer, a member-function pointer or a callable taking const V&.
    template <class F>
    auto select(F f) const
    {
        return makeSelection<V>(def_, std::move(f));
    }

protected:
    using ProviderBase::ProviderBase;
};
} // namespace detail

// A plain derived value, rebuilt when what its build watches changes.
template <class T>
class Provider : public detail::ValueProviderBase<T> {
    using Base = detail::ValueProviderBase<T>;

public:
    using value_type = T;
    using Build = std::function<T(Ref&)>;
    template <class Arg>
    using FamilyBuild = std::function<T(Ref&, const Arg&)>;

    static Provider keepAlive(const char* name, Build build) { return make(name, false, std::move(build)); }
    static Provider autoDispose(const char* name, Build build) { return make(name, true, std::move(build)); }
    template <class Arg>
    static Family<Provider, Arg> keepAliveFamily(const char* name, std::type_identity_t<FamilyBuild<Arg>> build)
    {
        return Family<Provider, Arg>(detail::makeDef(name, false, true, &detail::kOps<T>, memberMaker<Arg>(std::move(build))));
    }
    template <class Arg>
    static Family<Provider, Arg> autoDisposeFamily(const char* name, std::type_identity_t<FamilyBuild<Arg>> build)
    {
        return Family<Provider, Arg>(detail::makeDef(name, true, true, &detail::kOps<T>, memberMaker<Arg>(std::move(build))));
    }

    Override overrideWithValue(T value) const
    {
        auto v = std::make_shared<const T>(std::move(value));
        return Override(this->def_, [v](const detail::DefPtr&) {
            return detail::BuildSpec{[v](detail::Session&, const detail::ValuePtr&) -> detail::ValuePtr { return v; }};
        });
    }
    Override overrideWith(Build build) const { return Override(this->def_, maker(std::move(build))); }

    // Internal.
    template <class Arg>
    static detail::Maker memberMaker(FamilyBuild<Arg> build)
    {
        auto fn = std::make_shared<const FamilyBuild<Arg>>(std::move(build));
        return [fn](const detail::DefPtr& self) {
            return detail::BuildSpec{[fn, self](detail::Session& s, const detail::ValuePtr&) -> detail::ValuePtr {
                return std::make_shared<const T>((*fn)(detail::refOf(s), detail::argOf<Arg>(*self)));
            }};
        };
    }

private:
    template <class, class>
    friend class Family;
    explicit Provider(detail::DefPtr def) : Base(std::move(def)) { }

    static detail::Maker maker(Build build)
    {
        auto fn = std::make_shared<const Build>(std::move(build));
        return [fn](const detail::DefPtr&) {
            return detail::BuildSpec{[fn](detail::Session& s, const detail::ValuePtr&) -> detail::ValuePtr {
                return std::make_shared<const T>((*fn)(detail::refOf(s)));
            }};
        };
    }
    static Provider make(const char* name, bool autoDispose, Build build)
    {
        return Provider(detail::makeDef(name, autoDispose, false, &detail::kOps<T>, maker(std::move(build))));
    }
};

namespace detail {
// The untyped part of every notifier: its link to the element that owns it.
class NotifierBase {
public:
    virtual ~NotifierBase();
    NotifierBase(const NotifierBase&) = delete;
    NotifierBase& operator=(const NotifierBase&) = delete;

protected:
    NotifierBase();
    // The Ref of the element's current build; after disposal a Ref whose operations throw
    // StaleRefError.
    Ref& ref();
    // The current state, brought up to date first; null before the first build produced one.
    const ValuePtr& stateRaw() const;
    // Replaces the state and propagates the change before returning. Throws StaleRefError once
    // the notifier is disposed and std::logic_error from inside build().
    void setStateRaw(ValuePtr state);

private:
    friend class ContainerImpl;
    std::shared_ptr<NotifierLink> link_;
};

[[noreturn]] void throwNoState();

// clang-format off
template <class N>
concept FamilyNotifierType = requires { typename N::arg_type; };
// clang-format on

template <class N>
struct NotifierAccess; // builds a notifier (friend of the notifier bases)
} // namespace detail

// A notifier: state S built by build(), replaced by its operations through setState().
//   class ModuleKeysManager : public Notifier<ModuleKeys> {
//       ModuleKeys build() override { return ModuleKeys(); }
//   public:
//       void updateModuleKeys(ModuleKeys k) { setState(std::move(k)); }
//   };
// An operation may ref().watch() too: when such a dependency changes, build() runs again on the
// same instance (after the previous build's onDispose callbacks and with its old dependencies
// dropped) and its result replaces the state.
template <class S>
class Notifier : public detail::NotifierBase {
public:
    using state_type = S;

protected:
    virtual S build() = 0;
    using NotifierBase::ref;
    // Valid until the next setState(). In build() it is the previous state (throws on the first).
    const S& state() const
    {
        const detail::ValuePtr& p = stateRaw();
        if (!p)
            detail::throwNoState();
        return *static_cast<const S*>(p.get());
    }
    void setState(S s) { setStateRaw(std::make_shared<const S>(std::move(s))); }

private:
    template <class>
    friend struct detail::NotifierAccess;
};

// A notifier that is a family member: arg() is its argument (available in build() and later).
template <class S, class Arg>
class FamilyNotifier : public Notifier<S> {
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

namespace detail {
template <class N>
struct NotifierAccess {
    static void bindArg(N& n, const DefPtr& self)
    {
        if constexpr (FamilyNotifierType<N>) {
            n.member_ = self;
            n.arg_ = &argOf<typename N::arg_type>(*self);
        }
    }
    static auto build(N& n)
    {
        using S = typename N::state_type;
        if constexpr (AsyncLike<S>)
            return static_cast<AsyncNotifier<typename AsyncData<S>::type>&>(n).build();
        else
            return static_cast<Notifier<S>&>(n).build();
    }
};

template <class N>
BuildSpec asyncNotifierSpec(std::shared_ptr<N> n); // async.h
} // namespace detail

// The provider of a Notifier<S> or AsyncNotifier<S> subclass N (AsyncNotifierProvider is the same
// template). read() gives the state; notifier() the instance. Families: N derives from
// FamilyNotifier<S, Arg> / FamilyAsyncNotifier<S, Arg> and reads arg().
template <class N>
class NotifierProvider : public detail::ProviderBase {
public:
    using notifier_type = N;
    using value_type = typename N::state_type; // S, or AsyncValue<S>
    using Factory = std::function<std::unique_ptr<N>()>;
    template <class Arg>
    using FamilyBuild = Factory;

    // `factory` (default: new N()) creates the instance when the element is created.
    static NotifierProvider keepAlive(const char* name, Factory factory = {})
    {
        return NotifierProvider(make(name, false, false, std::move(factory)));
    }
    static NotifierProvider autoDispose(const char* name, Factory factory = {})
    {
        return NotifierProvider(make(name, true, false, std::move(factory)));
    }
    static auto keepAliveFamily(const char* name, Factory factory = {}) requires detail::FamilyNotifierType<N>
    {
        return Family<NotifierProvider, typename N::arg_type>(make(name, false, true, std::move(factory)));
    }
    static auto autoDisposeFamily(const char* name, Factory factory = {}) requires detail::FamilyNotifierType<N>
    {
        return Family<NotifierProvider, typename N::arg_type>(make(name, true, true, std::move(factory)));
    }

    template <class F>
    auto select(F f) const
    {
        return detail::makeSelection<value_type>(def_, std::move(f));
    }
    Override overrideWith(Factory factory) const { return Override(def_, maker(std::move(factory))); }

    // Internal.
    template <class Arg>
    static detail::Maker memberMaker(Factory factory)
    {
        return maker(std::move(factory));
    }

private:
    template <class, class>
    friend class Family;
    explicit NotifierProvider(detail::DefPtr def) : ProviderBase(std::move(def)) { }

    static detail::Maker maker(Factory factory)
    {
        return [factory = std::move(factory)](const detail::DefPtr& self) {
            std::shared_ptr<N> n = factory ? std::shared_ptr<N>(factory()) : std::make_shared<N>();
            detail::NotifierAccess<N>::bindArg(*n, self);
            if constexpr (detail::AsyncLike<value_type>) {
                return detail::asyncNotifierSpec<N>(std::move(n));
            } else {
                N* raw = n.get();
                return detail::BuildSpec{[raw](detail::Session&, const detail::ValuePtr&) -> detail::ValuePtr {
                                             return std::make_shared<const value_type>(detail::NotifierAccess<N>::build(*raw));
                                         },
                                         n, raw};
            }
        };
    }
    static detail::DefPtr make(const char* name, bool autoDispose, bool family, Factory factory)
    {
        return detail::makeDef(name, autoDispose, family, &detail::kOps<value_type>, maker(std::move(factory)));
    }
};

} // namespace zafi::state
