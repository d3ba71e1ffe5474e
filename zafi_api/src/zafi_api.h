#pragma once
// The resource client: GET and POST against the backend with the API-key header, answers as
// status and body text for the resources to judge. Cheap to create (a parsed URL and the
// key); it is replaced, never changed, when the module keys change. Resources hold a reference
// back to it, so it is neither copied nor moved: share it (std::shared_ptr) instead.
#include "zafi_api/src/api_client_error.h"
#include "zafi_api/src/api_logging.h"
#include "zafi_api/src/http/http_transport.h"
#include "zafi_platform/src/json.h"

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <exception>
#include <memory>
#include <utility>

namespace zafi {

class AssessmentsResource;
class ConfigurationResource;
class EventsResource;
class PrescriptionsResource;
class ReliefResource;

using http::HttpHeaders;
using http::QueryParameters;

// An answer of the backend as the resources judge it.
struct ApiResponse {
    int statusCode = 0;
    QString body; // decoded as http::decodeText() says

    [[nodiscard]] ApiClientError unexpectedStatus(const QString& subject) const;
    [[nodiscard]] ApiClientError invalidResponse(const QString& subject) const;

    // Throws unexpectedStatus(subject) unless the status is exactly `expected`.
    void expectStatus(int expected, const QString& subject) const;

    // The body as JSON; a body that does not parse throws invalidResponse(subject).
    [[nodiscard]] json::value parseBody(const QString& subject) const;

    // Hands the member "result" of the body's JSON object to `reader` and returns what it
    // returns. Any failure on the way (the body is not JSON or not an object, "result" is
    // missing, the reader throws a std::exception) throws invalidResponse(subject).
    // The result is returned by value: the parsed body does not outlive the call.
    template <class Reader>
    auto readResult(const QString& subject, Reader&& reader) const
    {
        const json::value parsed = parseBody(subject);
        try {
            return std::forward<Reader>(reader)(std::as_const(parsed).as_object().at("result"));
        } catch (const ApiClientError&) {
            throw;
        } catch (const std::exception& e) {
            qCDebug(lcApi, "%s: the answer does not read: %s", qPrintable(subject), e.what());
            throw invalidResponse(subject);
        }
    }
};

class ZafiApi {
public:
    // `baseUrl` is parsed once; an empty or scheme-less one makes every request fail in the
    // transport (http::TransportError). A `language` (a BCP 47 tag) goes with every request as
    // "Accept-Language"; without one the header is not sent.
    ZafiApi(const QString& baseUrl, const QString& apiKey, const QString& language = QString());
    ~ZafiApi();
    ZafiApi(const ZafiApi&) = delete;
    ZafiApi& operator=(const ZafiApi&) = delete;

    // The resources, each created on first use and living as long as this client. Include the
    // resource's header (zafi_api/src/resources/) to call it.
    [[nodiscard]] const AssessmentsResource& assessmentsResource() const;
    [[nodiscard]] const PrescriptionsResource& prescriptionsResource() const;
    [[nodiscard]] const ReliefResource& reliefResource() const;
    [[nodiscard]] const ConfigurationResource& configurationResource() const;
    [[nodiscard]] const EventsResource& eventsResource() const;

    // GET `path` (beginning with "/"). Without parameters the base URL's own query is kept;
    // with parameters (even none) they replace it. Throws http::TransportError when no answer
    // arrives; every status is returned as it is.
    [[nodiscard]] QCoro::Task<ApiResponse> get(const QString& path) const;
    [[nodiscard]] QCoro::Task<ApiResponse> get(const QString& path, const QueryParameters& queryParameters) const;
    // POST `body`, serialised as UTF-8 JSON text, to `path`; the base URL's query is kept.
    [[nodiscard]] QCoro::Task<ApiResponse> post(const QString& path, const json::value& body) const;

    // The URL of a request: scheme, host and port (and query, see get()) of the base URL with
    // its path replaced by `path`; any path of the base URL is dropped.
    [[nodiscard]] QUrl uri(const QString& path) const;
    [[nodiscard]] QUrl uri(const QString& path, const QueryParameters& queryParameters) const;

    // A new header map: "Authorization" = "Apikey " + the API key, and "Accept-Language" with
    // the language when there is one.
    [[nodiscard]] HttpHeaders headers() const;

    [[nodiscard]] const QUrl& base() const noexcept { return _base; }
    [[nodiscard]] const QString& apiKey() const noexcept { return _apiKey; }

private:
    QUrl _base;
    QString _apiKey;
    QString _language;
    // Created lazily on the one UI thread.
    mutable std::unique_ptr<AssessmentsResource> _assessmentsResource;
    mutable std::unique_ptr<PrescriptionsResource> _prescriptionsResource;
    mutable std::unique_ptr<ReliefResource> _reliefResource;
    mutable std::unique_ptr<ConfigurationResource> _configurationResource;
    mutable std::unique_ptr<EventsResource> _eventsResource;
};

// Adds the entry "content-type" = "application/json".
void addContentTypeJson(HttpHeaders& headers);

} // namespace zafi
