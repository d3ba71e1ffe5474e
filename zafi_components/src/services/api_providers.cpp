#include "zafi_components/src/services/api_providers.h"

#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/persistence/module_keys_manager.h"
#include "zafi_components/src/persistence/module_locale.h"

namespace zafi {

// Watches the whole keys: any change makes a new client, and everything built on the client
// (repositories, the usage manager's event poster) is rebuilt with it. Requests still running
// keep the client they started with.
const state::Provider<std::shared_ptr<const ZafiApi>> apiClientProvider =
    state::Provider<std::shared_ptr<const ZafiApi>>::keepAlive("apiClientProvider", [](state::Ref& ref) {
        const ModuleKeys keys = ref.watch(moduleKeysManagerProvider);
        const QString language = ref.watch(moduleLocaleProvider);
        return std::shared_ptr<const ZafiApi>(std::make_shared<ZafiApi>(keys.apiBaseUrl(), keys.apiKey(), language));
    });

// Watching the two fields (rather than reading them once) keeps a client that is still cached
// within one event-loop turn from outliving a change of the keys.
const state::Provider<ApiClient> requestClientProvider =
    state::Provider<ApiClient>::autoDispose("requestClientProvider", [](state::Ref& ref) {
        const QString baseUrl = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::apiBaseUrl));
        const QString apiKey = ref.watch(moduleKeysManagerProvider.select(&ModuleKeys::apiKey));
        return ApiClient(baseUrl, apiKey, ref.watch(moduleLocaleProvider));
    });

const state::Provider<AssessmentsRepository> assessmentsRepositoryProvider = state::Provider<AssessmentsRepository>::keepAlive(
    "assessmentsRepositoryProvider", [](state::Ref& ref) { return AssessmentsRepository(ref.watch(apiClientProvider)); });

const state::Provider<PrescriptionsRepository> prescriptionsRepositoryProvider =
    state::Provider<PrescriptionsRepository>::keepAlive(
        "prescriptionsRepositoryProvider", [](state::Ref& ref) { return PrescriptionsRepository(ref.watch(apiClientProvider)); });

} // namespace zafi
