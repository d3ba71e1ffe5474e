#include "zafi_api/src/zafi_api.h"

#include "zafi_api/src/resources/assessments_resource.h"
#include "zafi_api/src/resources/configuration_resource.h"
#include "zafi_api/src/resources/events_resource.h"
#include "zafi_api/src/resources/prescriptions_resource.h"
#include "zafi_api/src/resources/relief_resource.h"

namespace zafi {

namespace {

// Runs on its own copies only, so a request in flight outlives a replaced client.
QCoro::Task<ApiResponse> exchange(http::HttpRequest request)
{
    const http::HttpResponse response = co_await http::send(std::move(request));
    co_return ApiResponse{response.statusCode, response.text()};
}

// The body goes out as UTF-8, and a content type without a charset says so.
void declareUtf8(HttpHeaders& headers)
{
    for (auto& [name, value] : headers) {
        // Changes the value in place: "application/json" becomes "application/json;
        // charset=utf-8", while a value that already contains "charset=" stays as it is.
        if (name.compare("content-type", Qt::CaseInsensitive) == 0 && !value.contains("charset="))
            value += "; charset=utf-8";
    }
}

// Fills the slot on the first call and returns the same object from then on. It takes no lock, so
// two threads must not ask for a resource at the same time.
template <class Resource>
const Resource& lazily(std::unique_ptr<Resource>& slot, const ZafiApi& api)
{
    if (!slot)
        slot = std::make_unique<Resource>(api);
    return *slot;
}

} // namespace

ApiClientError ApiResponse::unexpectedStatus(const QString& subject) const
{
    return ApiClientError::unexpectedStatus(subject, statusCode, body);
}

ApiClientError ApiResponse::invalidResponse(const QString& subject) const
{
    return ApiClientError::invalidResponse(subject, body);
}

void ApiResponse::expectStatus(int expected, const QString& subject) const
{
    if (statusCode != expected)
        throw unexpectedStatus(subject);
}

json::value ApiResponse::parseBody(const QString& subject) const
{
    // Needs a name of its own, because the string_view passed to the parser only points into these
    // bytes. Syntax errors come back through `error`, not as an exception.
    const QByteArray utf8 = body.toUtf8();
    json::error_code error;
    json::value parsed = json::parse(json::string_view(utf8.constData(), std::size_t(utf8.size())), error);
    if (error)
        throw invalidResponse(subject);
    return parsed;
}

ZafiApi::ZafiApi(const QString& baseUrl, const QString& apiKey, const QString& language)
    : _base(baseUrl), _apiKey(apiKey), _language(language)
{ }

// Defined here, where the resource types are complete. The header only forward-declares them, and
// std::unique_ptr cannot delete an incomplete type.
ZafiApi::~ZafiApi() = default;

const AssessmentsResource& ZafiApi::assessmentsResource() const
{
    return lazily(_assessmentsResource, *this);
}
const PrescriptionsResource& ZafiApi::prescriptionsResource() const
{
    return lazily(_prescriptionsResource, *this);
}
const ReliefResource& ZafiApi::reliefResource() const
{
    return lazily(_reliefResource, *this);
}
const ConfigurationResource& ZafiApi::configurationResource() const
{
    return lazily(_configurationResource, *this);
}
const EventsResource& ZafiApi::eventsResource() const
{
    return lazily(_eventsResource, *this);
}

QUrl ZafiApi::uri(const QString& path) const
{
    // Works on a copy, so _base stays unchanged for later requests. A base with path "/old" and
    // query "a=1" gives "/new?a=1" for the path "/new".
    QUrl url = _base;
    url.setPath(path);
    return url;
}

QUrl ZafiApi::uri(const QString& path, const QueryParameters& queryParameters) const
{
    QUrl url = uri(path);
    const QString query = http::encodeQuery(queryParameters);
    // A null QString removes the query altogether; an empty but non-null one would leave a bare
    // "?" at the end of the URL.
    url.setQuery(query.isEmpty() ? QString() : query);
    return url;
}

HttpHeaders ZafiApi::headers() const
{
    HttpHeaders headers{{QByteArrayLiteral("Authorization"), QByteArrayLiteral("Apikey ") + _apiKey.toUtf8()}};
    if (!_language.isEmpty())
        headers.append({QByteArrayLiteral("Accept-Language"), _language.toUtf8()});
    return headers;
}

// Not a coroutine itself: the URL and headers are complete before exchange() starts, and the
// request owns them. Neither `path` nor this client is needed while the answer is pending.
QCoro::Task<ApiResponse> ZafiApi::get(const QString& path) const
{
    return exchange({http::Method::get, uri(path), headers(), {}});
}

QCoro::Task<ApiResponse> ZafiApi::get(const QString& path, const QueryParameters& queryParameters) const
{
    return exchange({http::Method::get, uri(path, queryParameters), headers(), {}});
}

QCoro::Task<ApiResponse> ZafiApi::post(const QString& path, const json::value& body) const
{
    HttpHeaders postHeaders = headers();
    addContentTypeJson(postHeaders);
    // Has to follow addContentTypeJson, since it only extends a content type that is already in
    // the list.
    declareUtf8(postHeaders);
    return exchange({http::Method::post, uri(path), std::move(postHeaders), QByteArray::fromStdString(json::serialize(body))});
}

void addContentTypeJson(HttpHeaders& headers)
{
    headers.append({QByteArrayLiteral("content-type"), QByteArrayLiteral("application/json")});
}

} // namespace zafi
