/*
 * Sends HTTP requests as coroutines and sorts each outcome into an HttpResponse or a
 * TransportError. send checks the scheme, strips line breaks from headers, applies the time-out
 * and awaits the reply from the calling thread's manager; the reply's error and status then decide
 * the outcome. Body bytes are decoded only when text() is called. The time-out is shared by all
 * threads while each thread has its own manager, and a calling thread must run an event loop for
 * replies to finish.
 */
#include "zafi_api/src/http/http_transport.h"

#include "zafi_api/src/http/transport_error.h"

#include <QCoreApplication>
#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QThread>

#include <atomic>
#include <limits>
#include <memory>

namespace zafi::http {

namespace {

// Atomic because send may read it on any thread; relaxed order is enough, as no other data is
// published with it.
std::atomic<qint64> g_transferTimeoutMs{kDefaultTransferTimeout.count()};

// The coroutine can resume from within a signal of the reply, where a direct delete would destroy
// an object that is still emitting.
struct DeleteLater {
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// The errors Qt derives from an HTTP status; with a status present they are answers, not
// transport failures.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    // The ranges rely on the order of Qt's enum. A 404 arrives as ContentNotFoundError, inside the
    // first range; a 400 arrives as ProtocolInvalidOperationError, which lies outside both and
    // needs its own test.
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
           error == QNetworkReply::ProtocolInvalidOperationError ||
           (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

QString describe(const HttpRequest& request, const QString& reason)
{
    const QString method = request.method == Method::post ? QStringLiteral("POST") : QStringLiteral("GET");
    // The three texts are filled in by a single arg call, so a percent escape in the URL is not
    // taken for a placeholder. toDisplayString leaves out a password.
    return QStringLiteral("%1 %2 failed: %3").arg(method, request.url.toDisplayString(), reason);
}

// A header name or value with a line break or NUL in it (an API key pasted with its newline)
// would end the header early and let the rest pose as headers of its own.
QByteArray withoutLineBreaks(QByteArray text)
{
    text.removeIf([](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    return text;
}

QByteArray charsetOf(const QByteArray& contentType)
{
    const QList<QByteArray> parts = contentType.split(';');
    // Part 0 is the media type, so parameters start at 1. For example, text/html;
    // Charset="ISO-8859-1" gives ISO-8859-1 without the quotes.
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals < 0 || parameter.left(equals).trimmed().compare("charset", Qt::CaseInsensitive) != 0)
            continue;
        QByteArray value = parameter.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return {};
}

} // namespace

QString HttpResponse::text() const
{
    return decodeText(body, contentType);
}

QNetworkAccessManager& networkAccessManager()
{
    // The QPointer becomes null when the manager is deleted, for example with its application
    // object, so the next call creates a new one instead of returning a dangling reference.
    thread_local QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager;
        // Redirects are followed only while scheme, host and port stay the same, so the request's
        // headers do not travel to another host.
        manager->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
        QThread* const thread = QThread::currentThread();
        QCoreApplication* const app = QCoreApplication::instance();
        if (app && app->thread() == thread)
            manager->setParent(app);
        else
            QObject::connect(thread, &QThread::finished, manager.data(), &QObject::deleteLater);
    }
    return *manager;
}

std::chrono::milliseconds transferTimeout()
{
    return std::chrono::milliseconds(g_transferTimeoutMs.load(std::memory_order_relaxed));
}

void setTransferTimeout(std::chrono::milliseconds timeout)
{
    g_transferTimeoutMs.store(timeout.count(), std::memory_order_relaxed);
}

QString encodeQuery(const QueryParameters& parameters)
{
    QByteArray query;
    for (const auto& [name, value] : parameters) {
        // Each pair adds at least "=", so a non-empty query means a pair came before. The pairs
        // (q, a b) and (n, 1+1) give q=a%20b&n=1%2B1.
        if (!query.isEmpty())
            query += '&';
        query += QUrl::toPercentEncoding(name);
        query += '=';
        query += QUrl::toPercentEncoding(value);
    }
    return QString::fromLatin1(query);
}

QString decodeText(const QByteArray& bytes, const QByteArray& contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
    }
    return QStringDecoder(QStringConverter::Utf8).decode(bytes);
}

QCoro::Task<HttpResponse> send(HttpRequest request)
{
    const QString scheme = request.url.scheme();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        throw TransportError(QNetworkReply::ProtocolUnknownError, describe(request, QStringLiteral("not an http or https URL")));
    }

    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : std::as_const(request.headers))
        networkRequest.setRawHeader(withoutLineBreaks(name), withoutLineBreaks(value));
    const qint64 timeoutMs = transferTimeout().count();
    // Qt takes an int, so a larger count is capped rather than wrapped by the cast. Zero turns the
    // time-out off.
    networkRequest.setTransferTimeout(int(std::min<qint64>(timeoutMs, std::numeric_limits<int>::max())));

    QNetworkAccessManager& manager = networkAccessManager();
    const std::unique_ptr<QNetworkReply, DeleteLater> reply(
        request.method == Method::post ? manager.post(networkRequest, request.body) : manager.get(networkRequest));
    co_await reply.get();

    const QNetworkReply::NetworkError error = reply->error();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (error == QNetworkReply::OperationCanceledError) {
        // Nothing else aborts our replies: this is the transfer time-out firing.
        throw TransportError(QNetworkReply::TimeoutError, describe(request, QStringLiteral("no data for %1 ms").arg(timeoutMs)));
    }
    // A status alone is not enough: if the connection breaks in mid-body, the 200 is already there
    // but the error is a network one, so the partial body is not returned as an answer.
    if (!status.isValid() || (error != QNetworkReply::NoError && !isHttpStatusError(error)))
        throw TransportError(error, describe(request, reply->errorString()));

    co_return HttpResponse{status.toInt(), reply->rawHeader("Content-Type"), reply->readAll()};
}

} // namespace zafi::http
