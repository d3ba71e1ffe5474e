#pragma once
/// \file
/// The one method channel between the module and its host application.
///
/// Calls travel in both directions: the host calls the module's handler ("getResult"), the
/// module invokes methods on the host ("receiveResult"). Every call carries one JSON value as its
/// argument and is answered with a JSON value or an error.
#include <QString>
#include <functional>
#include <memory>
#include <stdexcept>

#include <qcoro/qcorotask.h>

#include <zafi/json.h>
#include <zafi/zafi_export.h>

namespace zafi {

/// The name both sides agree on.
inline constexpr const char* kHostChannelName = "zafi_sdk_module/host";

/// One call over the channel: the method's name and its one JSON argument. Its shape is the
/// protocol's (a method and one argument), so it stays as it is within a major version.
struct MethodCall {
    QString method; ///< the method's name, such as "getResult"
    json::value arguments; ///< its one argument (for "getResult", a text of JSON)
};

/// An error answer: raised by a handler to answer the caller with an error, and raised by
/// invokeMethod when the other side answered with one.
class ZAFI_EXPORT MethodCallError : public std::runtime_error {
public:
    /// An error with a machine-readable `code` (such as "invalid-keys") and a `message` for people.
    MethodCallError(QString code, QString message)
        : std::runtime_error(message.toStdString()), _code(std::move(code)), _message(std::move(message))
    { }
    /// The error's code, such as "invalid-keys".
    const QString& code() const { return _code; }
    /// What went wrong, for people (it names the key at fault).
    const QString& message() const { return _message; }

private:
    QString _code;
    QString _message;
};

/// A failure of the channel itself (nobody listening, the peer went away, garbled transport).
class ZAFI_EXPORT PlatformException : public std::runtime_error {
public:
    /// A failure that `message` describes.
    explicit PlatformException(const QString& message) : std::runtime_error(message.toStdString()) { }
};

/// The method channel between module and host: one inbound handler, calls to the other side.
class ZAFI_EXPORT HostChannel {
public:
    /// Answers one incoming call: its result, or a MethodCallError thrown for an error answer.
    using Handler = std::function<QCoro::Task<json::value>(MethodCall)>;

    virtual ~HostChannel() = default;
    /// The channel's name, kHostChannelName.
    virtual QString name() const { return QString::fromLatin1(kHostChannelName); }
    /// Installs the one inbound handler, replacing any earlier one; an empty handler removes it.
    virtual void setMethodCallHandler(Handler handler) = 0;
    /// Calls a method on the other side and waits for its answer.
    /// Throws MethodCallError for an error answer and PlatformException for a channel failure.
    virtual QCoro::Task<json::value> invokeMethod(QString method, json::value arguments) = 0;
};

/// How one incoming call was answered: its result, or an error's code and message. Its shape is
/// the protocol's (a result or an error), so it stays as it is within a major version.
struct MethodAnswer {
    json::value result; ///< the result when it is not an error
    bool isError = false; ///< whether the answer is an error
    QString errorCode; ///< the error's code (MethodCallError::code(), or the channel's own)
    QString errorMessage; ///< the error's message
};
/// Runs `handler` for one incoming `call` and turns its outcome into an answer: the result, or an
/// error code and message. Shared by every channel implementation (a host writing its own
/// transport answers the module's calls with it).
ZAFI_EXPORT QCoro::Task<MethodAnswer> answerCall(HostChannel::Handler handler, MethodCall call);

} // namespace zafi
