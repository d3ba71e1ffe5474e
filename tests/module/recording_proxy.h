#pragma once
// A loopback HTTP proxy in front of another server (the reference backend): every request is
// recorded (TestHttpServer), passed on as it came and answered with what the server answered.
// A delay may be set per path, to hold the answer a while as a slow network would.
#include <QHash>
#include <QTcpSocket>
#include <QUrl>

#include <mutex>

#include "tests/support/test_http_server.h"

namespace zafi::test {

class RecordingProxy {
public:
    explicit RecordingProxy(const QString& targetUrl) : _target(targetUrl)
    {
        server.otherwise([this](const RecordedRequest& r) { return forward(r); });
    }
    QString baseUrl() const { return server.baseUrl(); }
    // Answers to requests for `path` come `delay` late.
    void delay(const QString& path, std::chrono::milliseconds delay)
    {
        std::lock_guard lock(_mutex);
        _delays.insert(path, delay);
    }
    // The bodies of the requests for `path`, in the order they came.
    QList<QByteArray> bodies(const QString& path) const
    {
        QList<QByteArray> out;
        for (const RecordedRequest& r : server.requests())
            if (r.path == path)
                out.append(r.body);
        return out;
    }

    TestHttpServer server;

private:
    // Runs on the server's threads: one blocking exchange with the target per request.
    TestReply forward(const RecordedRequest& r)
    {
        QTcpSocket socket;
        socket.connectToHost(_target.host(), quint16(_target.port()));
        if (!socket.waitForConnected(5000))
            return TestReply::text(502, "proxy: target unreachable", "text/plain");
        QByteArray head = r.method + ' ' + QUrl::toPercentEncoding(r.path, "/") +
                          (r.rawQuery.isEmpty() ? QByteArray() : '?' + r.rawQuery) + " HTTP/1.1\r\n";
        head += "Host: " + _target.authority().toUtf8() + "\r\nConnection: close\r\n";
        for (const auto& [name, value] : r.headers) {
            const QByteArray lower = name.toLower();
            if (lower != "host" && lower != "connection" && lower != "content-length" && lower != "accept-encoding")
                head += name + ": " + value + "\r\n";
        }
        head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n\r\n";
        socket.write(head + r.body);
        QByteArray answer;
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(10000))
            answer += socket.readAll();
        answer += socket.readAll();
        const qsizetype split = answer.indexOf("\r\n\r\n");
        if (split < 0)
            return TestReply::text(502, "proxy: no answer", "text/plain");
        const QList<QByteArray> lines = answer.left(split).split('\n');
        const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
        TestReply reply;
        reply.status = status.value(1).toInt();
        reply.body = answer.mid(split + 4);
        reply.contentType.clear();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).toLower() == "content-type")
                reply.contentType = line.mid(colon + 1).trimmed();
        }
        std::lock_guard lock(_mutex);
        reply.delay = _delays.value(r.path, std::chrono::milliseconds(0));
        return reply;
    }

    QUrl _target;
    mutable std::mutex _mutex;
    QHash<QString, std::chrono::milliseconds> _delays;
};

} // namespace zafi::test
