/*
 * Builds request URLs, sends GET requests and hands back the answers as decoded JSON. get() joins
 * the URL with url() and passes it to fetch() with a copy of the default headers. fetch() awaits
 * the transport, checks the status first and only then lets decodeData() read the body, so an
 * error page that is not JSON is reported by its status.
 */
#include "zafi_components/src/services/api_client.h"

#include <utility>

namespace zafi {

namespace {

// RFC 3986, section 5.2.4.
QString removeDotSegments(QString input)
{
    QString output;
    // With no slash left, lastIndexOf gives -1 and the clamp empties the output, so a ".." above
    // the root has no effect.
    const auto dropLastSegment = [&output] { output.truncate(qMax<qsizetype>(0, output.lastIndexOf(u'/'))); };
    // Each round strips a dot segment or moves one segment to the output. "/a/b/../c" first yields
    // "/a/b"; "/../" then cuts that to "/a", and the remaining "/c" makes "/a/c".
    while (!input.isEmpty()) {
        if (input.startsWith(QLatin1String("../"))) {
            input.remove(0, 3);
        } else if (input.startsWith(QLatin1String("./"))) {
            input.remove(0, 2);
        } else if (input.startsWith(QLatin1String("/./"))) {
            input.remove(0, 2);
        } else if (input == QLatin1String("/.")) {
            input = QStringLiteral("/");
        } else if (input.startsWith(QLatin1String("/../"))) {
            // Three characters go, not four: the closing slash of "/../" opens the next segment.
            input.remove(0, 3);
            dropLastSegment();
        } else if (input == QLatin1String("/..")) {
            input = QStringLiteral("/");
            dropLastSegment();
        } else if (input == QLatin1String(".") || input == QLatin1String("..")) {
            input.clear();
        } else {
            // Searching from 1 skips the slash that opens the segment. From 0 it would be found at
            // once, nothing would be removed, and the loop would not end.
            qsizetype end = input.indexOf(u'/', 1);
            if (end < 0)
                end = input.size();
            output += QStringView(input).left(end);
            input.remove(0, end);
        }
    }
    return output;
}

json::value decodeData(const http::HttpResponse& response, const QString& request)
{
    const QString text = response.text();
    // Whitespace alone counts as empty too; the parser would refuse it and turn a successful
    // answer without content into badBody.
    if (text.trimmed().isEmpty())
        return nullptr;
    // Servers label the envelope as they please (text/plain, text/html, nothing): the body is
    // read as JSON whatever its content type says.
    const QByteArray utf8 = text.toUtf8();
    json::error_code error;
    json::value data = json::parse(json::string_view(utf8.constData(), std::size_t(utf8.size())), error);
    if (error) {
        throw RequestClientError(RequestClientError::Reason::badBody, response.statusCode,
                                 request + QStringLiteral(" returned a body that is not JSON: ") +
                                     QString::fromStdString(error.message()));
    }
    return data;
}

// Runs on its own copies only, so a request in flight outlives the client that made it.
QCoro::Task<RequestClientResponse> fetch(http::HttpRequest request)
{
    // Taken before the request is moved into send(), since both error messages below need it
    // afterwards.
    const QString description = QStringLiteral("GET ") + request.url.toDisplayString();
    const http::HttpResponse response = co_await http::send(std::move(request));
    if (response.statusCode < 200 || response.statusCode > 299) {
        throw RequestClientError(RequestClientError::Reason::badStatus, response.statusCode,
                                 description + QStringLiteral(" returned status ") + QString::number(response.statusCode));
    }
    co_return RequestClientResponse{response.statusCode, decodeData(response, description)};
}

} // namespace

// _what is encoded from the member, because the parameter has been moved from by then; this relies
// on _message being declared before _what.
RequestClientError::RequestClientError(Reason reason, int statusCode, QString message)
    : _reason(reason), _statusCode(statusCode), _message(std::move(message)), _what(_message.toUtf8())
{ }

ApiClient::ApiClient(QString baseUrl, const QString& apiKey, const QString& language)
    : _baseUrl(std::move(baseUrl)), _defaultHeaders{
                                        {QByteArrayLiteral("authorization"), QByteArrayLiteral("Apikey ") + apiKey.toUtf8()}}
{
    if (!language.isEmpty())
        _defaultHeaders.append({QByteArrayLiteral("accept-language"), language.toUtf8()});
}

QUrl ApiClient::url(const QString& path, const http::QueryParameters& queryParameters) const
{
    const bool absolute = path.startsWith(QLatin1String("http:")) || path.startsWith(QLatin1String("https:"));
    QString text = absolute ? path : _baseUrl + path;

    const QStringList pieces = text.split(QStringLiteral(":/"));
    if (pieces.size() == 2)
        text = pieces.at(0) + QStringLiteral(":/") + QString(pieces.at(1)).replace(QStringLiteral("//"), QStringLiteral("/"));

    // Added after the slashes are collapsed, so a "//" inside a parameter value is not altered.
    const QString query = http::encodeQuery(queryParameters);
    if (!query.isEmpty())
        text += (text.contains(u'?') ? u'&' : u'?') + query;

    QUrl result(text);
    result.setPath(removeDotSegments(result.path(QUrl::FullyEncoded)));
    return result;
}

QCoro::Task<RequestClientResponse> ApiClient::get(const QString& path, const http::QueryParameters& queryParameters) const
{
    // Not a coroutine itself: the URL is built before fetch() starts, so the arguments passed by
    // reference need to live only for this call.
    return fetch({http::Method::get, url(path, queryParameters), _defaultHeaders, {}});
}

} // namespace zafi
