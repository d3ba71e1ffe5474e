#pragma once
// The shared backend clients and the repositories built on the resource client.
//
//   apiClientProvider               the resource client ZafiApi; kept for the life of the module
//                                   and replaced by a new one at every change of the module keys
//   requestClientProvider           the request client ApiClient for the keys of the moment;
//                                   discarded when unused (read it at the start of an operation)
//   assessmentsRepositoryProvider   kept, rebuilt with every new resource client
//   prescriptionsRepositoryProvider kept, rebuilt with every new resource client
#include "assessments_repository/src/assessments_repository.h"
#include "prescriptions_repository/src/prescriptions_repository.h"
#include "zafi_components/src/services/api_client.h"
#include "zafi_state/src/core.h"

#include <memory>

namespace zafi {

class ZafiApi;

extern const state::Provider<std::shared_ptr<const ZafiApi>> apiClientProvider;
extern const state::Provider<ApiClient> requestClientProvider;
extern const state::Provider<AssessmentsRepository> assessmentsRepositoryProvider;
extern const state::Provider<PrescriptionsRepository> prescriptionsRepositoryProvider;

} // namespace zafi
