#pragma once
// The one HTTP transport of both backend clients: a request goes out through the calling
// thread's QNetworkAccessManager and comes back as status, content type and body bytes.
// Anything that ends without an HTTP status (refused, unresolved, timed out, TLS, a URL that
// is not http or https) is raised as TransportError; every status, 404 and 500 included, is a
// normal response for the caller to judge.
#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

#include <chrono>
#include <utility>

class QNetworkAccessManager;

namespace zafi::http {

// Header names and values as they go on the wire, in order.
using HttpHeaders = QList<std::pair<QByteArray, QByteArray>>;
// Query parameters in the order they are sent; names and values unencoded.
using QueryParameters = QList<std::pair<QString, QString>>;

enum class Method { get, post };

struct HttpRequest {
    Method method = Method::get;
    QUrl url;
    HttpHeaders headers;
    QByteArray body; // sent with post only
};

struct HttpResponse {
    int statusCode = 0;
    QByteArray contentType; // the "content-type" header as received, empty when absent
    QByteArray body; // the body bytes as received

    // The body as text, decoded as decodeText() says.
    [[nodiscard]] QString text() const;
};

// Sends the request and waits for the complete response. Throws TransportError when no HTTP
// response arrives. Takes the request by value and touches nothing else after it suspends, so
// the caller's objects may go away while it runs.
[[nodiscard]] QCoro::Task<HttpResponse> send(HttpRequest request);

// The calling thread's network access manager, created on first use. It belongs to the
// application object on the main thread and is deleted when any other thread finishes.
[[nodiscard]] QNetworkAccessManager& networkAccessManager();

// A request is aborted as a TransportError (QNetworkReply::TimeoutError) once no bytes have
// moved for this long. One setting for the whole process; tests shorten it. It is also what ends
// a chunked answer whose connection closes inside a chunk-size line or before the blank line
// that ends its trailer: Qt's HTTP reader does not end the reply there (elsewhere a close cuts
// the answer short at once, as RemoteHostClosedError).
inline constexpr std::chrono::milliseconds kDefaultTransferTimeout{30000};
[[nodiscard]] std::chrono::milliseconds transferTimeout();
void setTransferTimeout(std::chrono::milliseconds timeout);

// "name=value&name=value" with names and values percent-encoded (everything except letters,
// digits and "-._~"; a space becomes "%20", "+" becomes "%2B").
[[nodiscard]] QString encodeQuery(const QueryParameters& parameters);

// Body bytes as text: in the charset the content type names when this system knows it,
// otherwise (no charset, or an unknown one) as UTF-8, the encoding of JSON.
[[nodiscard]] QString decodeText(const QByteArray& bytes, const QByteArray& contentType);

} // namespace zafi::http
