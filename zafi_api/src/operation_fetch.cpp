/*
 * Turns a table row and its arguments into one GET or POST.
 */
#include "zafi_api/src/operation_fetch.h"

namespace zafi {

QCoro::Task<ApiResponse> sendOperation(const ZafiApi& api, const BackendOperation& operation, const OperationArguments& arguments)
{
    const QString path = fillPlaceholder(operation.path, arguments.key);
    if (operation.method == http::Method::post)
        return api.post(path, arguments.body);
    // An empty but present query still takes the first branch.
    return arguments.query ? api.get(path, *arguments.query) : api.get(path);
}

} // namespace zafi
