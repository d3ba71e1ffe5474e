/*
 * Fetches the theme as a plain JSON object, without checking its keys here.
 */
#include "zafi_api/src/resources/configuration_resource.h"

#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<std::optional<json::object>> ConfigurationResource::getTheme() const
{
    return fetch<Operation::getTheme, json::object>(_apiClient);
}

} // namespace zafi
