// Feeds arbitrary bytes to the module as the backend's whole answer to a request: a loopback
// server sends them as they are (status line, headers, body) and closes the connection. Both
// backend clients ask once per input and read the answer as the module does:
//  - the request client (ApiClient::get) decodes the body as JSON and the envelope reader
//    (successfulResult) takes "success", "result" and "error_message" from it;
//  - the resource client (ZafiApi::get) decodes the body in the charset of its content type and
//    reads "result" as a list of assessments.
// Each may fail only with its own documented error types; a request client answer outside
// 200 to 299 must be raised, never returned. Anything else (another exception, a request that
// does not end, a sanitizer report) aborts.

#include "zafi_api/src/api_client_error.h"
#include "zafi_api/src/http/http_transport.h"
#include "zafi_api/src/http/transport_error.h"
#include "zafi_api/src/json/json_read_error.h"
#include "zafi_api/src/json/json_record.h"
#include "zafi_api/src/models/assessments/assessment.h"
#include "zafi_api/src/zafi_api.h"
#include "zafi_components/src/services/api_client.h"
#include "zafi_components/src/services/request_envelope.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace zafi;

[[noreturn]] void fail(const char* what, const QString& detail = {})
{
    std::fprintf(stderr, "http_answer_fuzzer: %s %s\n", what, qPrintable(detail));
    std::abort();
}

// Answers every request on loopback with `answer`, then closes the connection.
class RawServer {
public:
    RawServer()
    {
        if (!_server.listen(QHostAddress::LocalHost, 0))
            fail("cannot listen on loopback");
        QObject::connect(&_server, &QTcpServer::newConnection, &_server, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection())
                serve(socket);
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    QByteArray answer;

private:
    void serve(QTcpSocket* socket)
    {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        auto request = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
            if (request->contains("\r\n\r\n")) {
                socket->readAll(); // answered already
                return;
            }
            *request += socket->readAll();
            if (!request->contains("\r\n\r\n"))
                return;
            socket->write(answer);
            socket->disconnectFromHost();
        });
    }
    QTcpServer _server;
};

RawServer* g_server = nullptr;

QCoro::Task<void> requestClient(const ApiClient& client)
{
    try {
        const RequestClientResponse response = co_await client.get(QStringLiteral("/api/v1/theme"));
        if (response.statusCode < 200 || response.statusCode > 299)
            fail("the request client returned status", QString::number(response.statusCode));
        (void)successfulResult(response.data, QStringLiteral("no message"));
    } catch (const RequestClientError&) {
    } catch (const http::TransportError&) {
    } catch (const JsonReadError&) {
    } catch (const GeneralError&) {
    } catch (const std::exception& e) {
        fail("the request client failed with", QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> resourceClient(const ZafiApi& api)
{
    try {
        const ApiResponse response = co_await api.get(QStringLiteral("/api/v1/assessments"));
        (void)response.readResult(QStringLiteral("Get assessments"),
                                  [](const json::value& result) { return readJsonList<Assessment>(result); });
    } catch (const ApiClientError&) {
    } catch (const http::TransportError&) {
    } catch (const std::exception& e) {
        fail("the resource client failed with", QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> both(const ApiClient& client, const ZafiApi& api)
{
    co_await requestClient(client);
    co_await resourceClient(api);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    new QCoreApplication(*argc, *argv); // lives to the end of the process
    // An answer that stops moving ends at the transfer time-out (a TransportError); kept short,
    // as Qt notices some chunked bodies cut off by the server's close only then (see
    // http_transport.h).
    http::setTransferTimeout(std::chrono::milliseconds(250));
    g_server = new RawServer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    g_server->answer = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    static const ApiClient client(g_server->url(), QStringLiteral("key"));
    static const ZafiApi api(g_server->url(), QStringLiteral("key"));
    QCoro::waitFor(both(client, api));
    return 0;
}
