#pragma once
// The module theme kept by the backend ("colors" and "text_styles" maps).
#include "zafi_platform/src/json.h"

#include <QCoroTask>

#include <optional>

namespace zafi {

class ZafiApi;

class ConfigurationResource {
public:
    explicit ConfigurationResource(const ZafiApi& apiClient) : _apiClient(apiClient) { }

    // GET "/api/v1/theme": "result", which must be a JSON object; nullopt when the backend
    // answers 404 (no theme).
    [[nodiscard]] QCoro::Task<std::optional<json::object>> getTheme() const;

private:
    const ZafiApi& _apiClient;
};

} // namespace zafi
