#pragma once
// A request that never produced an HTTP response: connection refused, name resolution, TLS,
// a transfer that timed out, a URL without scheme or host. Both backend clients raise it
// unchanged, so callers can tell it from a backend answer they did not like.
#include <QByteArray>
#include <QNetworkReply>
#include <QString>

#include <exception>

namespace zafi::http {

class TransportError : public std::exception {
public:
    TransportError(QNetworkReply::NetworkError code, QString message);

    [[nodiscard]] QNetworkReply::NetworkError code() const noexcept { return _code; }
    [[nodiscard]] const QString& message() const noexcept { return _message; }
    [[nodiscard]] QString toString() const { return _message; }
    [[nodiscard]] const char* what() const noexcept override { return _what.constData(); }

private:
    QNetworkReply::NetworkError _code;
    QString _message;
    QByteArray _what;
};

} // namespace zafi::http
