#pragma once
// The resource client's one failure type: the backend answered, but not as the operation
// expects. The two message forms live here, so that all resources word their failures the
// same way (each operation's subject is in zafi_api/src/backend_operations.h).
#include <QByteArray>
#include <QString>

#include <exception>

namespace zafi {

class ApiClientError : public std::exception {
public:
    explicit ApiClientError(QString cause);

    // `<subject> returned status <status> with the following response: "<body>"`
    [[nodiscard]] static ApiClientError unexpectedStatus(const QString& subject, int statusCode, const QString& body);
    // `<subject> returned invalid response "<body>"`
    [[nodiscard]] static ApiClientError invalidResponse(const QString& subject, const QString& body);

    [[nodiscard]] const QString& cause() const noexcept { return _cause; }
    [[nodiscard]] QString toString() const { return _cause; }
    [[nodiscard]] const char* what() const noexcept override { return _what.constData(); }

private:
    QString _cause;
    QByteArray _what;
};

// Throws `Failure` (a repository's own failure type) in place of the exception being handled,
// which the failure carries as its nested exception (std::rethrow_if_nested). Call it from a
// catch block; repositories reach it through failingAs (zafi_api/src/failing_as.h).
template <class Failure>
[[noreturn]] void throwInPlaceOf()
{
    std::throw_with_nested(Failure());
}

} // namespace zafi
