#pragma once
// Internal seam between the typed provider wrappers (headers) and the element machinery
// (container.cpp). Nothing in here is meant to be used directly by application code.

#include <QtCore/qhashfunctions.h>

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace QCoro {
template <typename T>
class Task;
}

namespace zafi::state {

class Container;
class Ref;
class Subscription;
class Override;

// Thrown by every operation on the Ref of a build that has been superseded (rebuilt, invalidated,
// disposed, or its container destroyed), and by setState() on a disposed notifier. A coroutine
// that meets it should simply let it propagate: the container drops whatever that build produces.
class StaleRefError : public std::exception {
public:
    const char* what() const noexcept override;
};

namespace detail {

using ValuePtr = std::shared_ptr<const void>;
using EqualFn = bool (*)(const void*, const void*);

struct Session;
class NotifierBase;

// What the machinery needs to know about a value type.
struct ValueOps {
    EqualFn equal = nullptr; // nullptr: two values are never considered equal
    bool (*loading)(const void*) = nullptr; // async values only
};

template <class V>
bool equalAs(const void* a, const void* b)
{
    return *static_cast<const V*>(a) == *static_cast<const V*>(b);
}

template <class V>
bool loadingAs(const void* a)
{
    return static_cast<const V*>(a)->isLoading();
}

// clang-format off
template <class V>
concept AsyncLike = requires(const V& v) { v.isLoading(); v.isRefreshing(); };
// clang-format on

template <class V>
constexpr ValueOps makeOps()
{
    ValueOps ops;
    if constexpr (std::equality_comparable<V>)
        ops.equal = &equalAs<V>;
    if constexpr (AsyncLike<V>)
        ops.loading = &loadingAs<V>;
    return ops;
}

template <class V>
inline constexpr ValueOps kOps = makeOps<V>();

// One build of an element, as the machinery runs it. `build` receives the build's session and
// the element's previous value (null on the first build) and returns the new value; async kinds
// return their loading value and finish later through completeAsync().
struct BuildSpec {
    using Build = std::function<ValuePtr(Session&, const ValuePtr& previous)>;
    BuildSpec() = default;
    explicit BuildSpec(Build b, std::shared_ptr<NotifierBase> n = {}, void* p = nullptr)
        : build(std::move(b)), notifier(std::move(n)), notifierPtr(p)
    { }

    Build build;
    std::shared_ptr<NotifierBase> notifier; // notifier kinds: the instance (shared with running builds)
    void* notifierPtr = nullptr; // the same instance as its most derived type
};

struct ProviderDef;
using DefPtr = std::shared_ptr<const ProviderDef>;
// Creates the build of one element. `self` is the element's own definition (a family member
// for families), kept alive by the element.
using Maker = std::function<BuildSpec(const DefPtr& self)>;

// The static description of a provider, a family or a family member. Its identity is the
// object itself, except for family members, which are equal when family and argument are.
struct ProviderDef {
    const char* name = "";
    bool autoDispose = false;
    bool isFamily = false;
    const ValueOps* ops = nullptr;
    Maker make; // empty for family members: their family's maker is used

    virtual ~ProviderDef();
    virtual const ProviderDef* family() const noexcept { return nullptr; }
    virtual std::size_t hash() const noexcept;
    virtual bool same(const ProviderDef& other) const noexcept { return this == &other; }
};

namespace hashing {
using ::qHash;
// clang-format off
template <class A>
concept QHashable = requires(const A& a) {
    { qHash(a, std::size_t{0}) } -> std::convertible_to<std::size_t>;
};
// clang-format on
template <class A>
std::size_t hashArg(const A& a)
{
    if constexpr (QHashable<A>)
        return qHash(a, std::size_t{0});
    else
        return std::hash<A>{}(a);
}
} // namespace hashing

template <class Arg>
struct MemberDef final : ProviderDef {
    DefPtr fam;
    Arg arg;
    std::size_t h = 0;

    const ProviderDef* family() const noexcept override { return fam.get(); }
    std::size_t hash() const noexcept override { return h; }
    bool same(const ProviderDef& other) const noexcept override
    {
        return other.family() == fam.get() && static_cast<const MemberDef&>(other).arg == arg;
    }
};

template <class Arg>
DefPtr makeMember(const DefPtr& family, Arg arg)
{
    auto m = std::make_shared<MemberDef<Arg>>();
    m->name = family->name;
    m->autoDispose = family->autoDispose;
    m->ops = family->ops;
    m->h = hashing::hashArg(arg) ^ (std::hash<const void*>{}(family.get()) * 31u);
    m->fam = family;
    m->arg = std::move(arg);
    return m;
}

template <class Arg>
const Arg& argOf(const ProviderDef& member)
{
    return static_cast<const MemberDef<Arg>&>(member).arg;
}

DefPtr makeDef(const char* name, bool autoDispose, bool isFamily, const ValueOps* ops, Maker make);

// A field selection: picks a value out of the provider's value.
struct Selector {
    std::function<ValuePtr(const void*)> pick;
    const ValueOps* ops = nullptr; // of the picked type
    // Selections made with a member pointer or a capture-less lambda are recognised as the
    // same selection when watched again, so repeated watches do not pile up.
    const void* kind = nullptr;
    unsigned char key[16] = {};
    bool sameAs(const Selector& o) const { return kind && kind == o.kind && std::memcmp(key, o.key, sizeof key) == 0; }
};
using SelectorPtr = std::shared_ptr<const Selector>;

template <class F>
inline const char kSelectorKind = 0;

using ListenFn = std::function<void(const void* previous, const void* next)>;

// A build awaiting the data of an async element (Ref::watchFuture).
struct FutureWait {
    std::coroutine_handle<> handle;
    std::shared_ptr<Session> waiter;
    ValuePtr result;
    std::exception_ptr failure;
    bool settled = false;
    bool stale = false;
};

// Session helpers (a session is one build of one element; container.cpp).
Ref& refOf(Session& s) noexcept;
std::shared_ptr<Session> sessionPtr(Session& s);
bool sessionLive(const Session& s) noexcept;
ValuePtr sessionPrevious(const Session& s); // the element's current value
void completeAsync(Session& s, ValuePtr value); // hand an async outcome to the element
ValuePtr asyncOutcome(Session& s, ValuePtr loadingValue); // the result of a build that finished synchronously, else loadingValue

template <class V>
V take(const ValuePtr& p)
{
    return *static_cast<const V*>(p.get());
}

template <class V, class F>
ListenFn wrapListener(F f)
{
    if constexpr (std::is_invocable_v<F&, const V&, const V&>) {
        return
            [f = std::move(f)](const void* p, const void* n) mutable { f(*static_cast<const V*>(p), *static_cast<const V*>(n)); };
    } else if constexpr (std::is_invocable_v<F&, const V&>) {
        return [f = std::move(f)](const void*, const void* n) mutable { f(*static_cast<const V*>(n)); };
    } else {
        static_assert(std::is_invocable_v<F&>, "listener must take (prev, next), (next) or nothing");
        return [f = std::move(f)](const void*, const void*) mutable { f(); };
    }
}

} // namespace detail
} // namespace zafi::state
