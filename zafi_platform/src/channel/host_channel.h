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

#include "zafi_platform/src/json.h"

namespace zafi {

/// The name both sides agree on.
inline constexpr const char* kHostChannelName = "zafi_sdk_module/host";

/// One call over the channel: the method's name and its one JSON argument.
struct MethodCall {
    QString method;
    json::value arguments;
};

/// An error answer: raised by a handler to answer the caller with an error, and raised by
/// invokeMethod when the other side answered with one.
class MethodCallError : public std::runtime_error {
public:
    MethodCallError(QString code, QString message)
        : std::runtime_error(message.toStdString()), _code(std::move(code)), _message(std::move(message))
    { }
    const QString& code() const { return _code; }
    const QString& message() const { return _message; }

private:
    QString _code;
    QString _message;
};

/// A failure of the channel itself (nobody listening, the peer went away, garbled transport).
class PlatformException : public std::runtime_error {
public:
    explicit PlatformException(const QString& message) : std::runtime_error(message.toStdString()) { }
};

/// The method channel between module and host: one inbound handler, calls to the other side.
class HostChannel {
public:
    using Handler = std::function<QCoro::Task<json::value>(MethodCall)>;

    virtual ~HostChannel() = default;
    virtual QString name() const { return QString::fromLatin1(kHostChannelName); }
    /// Installs the one inbound handler, replacing any earlier one; an empty handler removes it.
    virtual void setMethodCallHandler(Handler handler) = 0;
    /// Calls a method on the other side and waits for its answer.
    /// Throws MethodCallError for an error answer and PlatformException for a channel failure.
    virtual QCoro::Task<json::value> invokeMethod(QString method, json::value arguments) = 0;
};

/// Runs a handler for one incoming call and turns its outcome into an answer: the result, or an
/// error code and message. Shared by every channel implementation.
struct MethodAnswer {
    json::value result;
    bool isError = false;
    QString errorCode;
    QString errorMessage;
};
QCoro::Task<MethodAnswer> answerCall(HostChannel::Handler handler, MethodCall call);

} // namespace zafi
