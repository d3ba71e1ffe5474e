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
//           auto& repo = ref.read(assessmentsRepositoryProvider);  // no dependency
//           co_return co_await repo.getAssessment(ref.watch(userIdProvider), id);
//       });
//
//   Container root;                                   // tests: Container c({p.overrideWithValue(v)});
//   Subscription sub = root.listen(assessmentProvider(id), [](const AsyncValue<Assessment>& v) {...});
//   root.notifier(moduleKeysManagerProvider).updateModuleKeys(keys);  // rebuilds dependents now
//
// Rules:
// - Elements are created on first read/listen/watch. keepAlive elements live as long as the
//   container; autoDispose ones are disposed on the event-loop turn after nothing listens to them
//   and no element depends on them (flush() does it at once).
// - A change (setState, invalidate, a dependency's new value) rebuilds every element watching it
//   before the call returns, each once, dependencies first; listeners run after all of that has
//   settled and only for changed values (operator== where the type has one). A listener that
//   changes state again is served in turn: its rebuilds happen at once, its notifications are
//   queued behind the ones already pending.
// - An async build is a QCoro coroutine; a superseded build's result is dropped, and its Ref throws
//   StaleRefError, which ends it.
// - One thread; no locks.

#include "zafi_state/src/async.h"
#include "zafi_state/src/async_value.h"
#include "zafi_state/src/core.h"
