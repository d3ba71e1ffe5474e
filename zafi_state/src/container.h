#pragma once
// zafi::state: the reactive state container all shared state of the module lives in.
//
// A provider is a static description (how to build a value, keep-alive or discarded when
// unwatched, optional family argument); a Container owns the elements built from them.
//
//   inline const auto userIdProvider = Provider<QString>::keepAlive("userIdProvider",
//       [](Ref& ref) { return ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::userId)); });
//
//   inline const auto assessmentProvider = AsyncProvider<Assessment>::autoDisposeFamily<QString>(
//       "assessmentProvider", [](Ref& ref, const QString& id) -> QCoro::Task<Assessment> {
//           auto repo = ref.read(assessmentsRepositoryProvider);  // a shared_ptr; no dependency
//           co_return co_await repo->getAssessment(ref.watch(userIdProvider), id);
//       });
//
//   Container root;                                   // tests: Container c({p.overrideWithValue(v)});
//   Subscription sub = root.listen(assessmentProvider(id), [](const AsyncValue<Assessment>& v) {...});
//   root.notifier(moduleKeysManagerProvider).updateModuleKeys(keys);  // rebuilds dependents now
//
// Rules:
// - Elements are created on first read/listen/watch. keepAlive elements live as long as the
//   container; autoDispose ones are disposed on the event-loop turn after nothing listens to them
//   and no element depends on them (flush() does it at once). Disposal runs the onDispose
//   callbacks (last registered first), releases the value or notifier, then the element's own
//   dependencies, which may go the same way.
// - A change (setState, invalidate, a dependency's new value) rebuilds every element watching it
//   before the call returns, each once, dependencies first; listeners run after all of that has
//   settled and only for changed values (operator== where the type has one). An element nothing
//   observes is not rebuilt then but on its next use. Values are immutable snapshots copied out
//   by read/watch: for objects with an identity (clients, repositories) provide a shared_ptr.
// - Re-entrancy: listeners, builds and onDispose callbacks may read, listen, unsubscribe,
//   invalidate and set state. Rebuilds caused that way happen at once; listener calls are queued
//   in order (elements in the order they settled, each element's listeners in subscription
//   order) and a change made inside a listener queues its own calls behind those already pending.
//   A listener unsubscribed meanwhile is not called; one subscribed meanwhile only hears later
//   changes. A build that changes what it has already read is built again. An exception from a
//   listener or onDispose callback reaches the caller after the other callbacks ran. Never
//   destroy a container from its own callbacks.
// - An async build is a QCoro coroutine; a superseded build's result is dropped, and its Ref throws
//   StaleRefError, which ends it.
// - One thread; no locks.

#include "zafi_state/src/async.h"
#include "zafi_state/src/async_value.h"
#include "zafi_state/src/core.h"
