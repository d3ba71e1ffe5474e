/*
 * Runs a handler for one call and folds each outcome, including a thrown exception, into a
 * MethodAnswer, so a channel has one kind of value to send back.
 */
#include "zafi_platform/src/channel/host_channel.h"

namespace zafi {

// The handler is taken by value so that its captures live in this coroutine's frame, even if the
// channel's handler is replaced during the call.
QCoro::Task<MethodAnswer> answerCall(HostChannel::Handler handler, MethodCall call)
{
    MethodAnswer answer;
    if (!handler) {
        answer.isError = true;
        answer.errorCode = QStringLiteral("unimplemented");
        answer.errorMessage = QStringLiteral("No handler is installed for ") + call.method;
        co_return answer;
    }
    try {
        answer.result = co_await handler(std::move(call));
    } catch (const MethodCallError& e) {
        answer.isError = true;
        answer.errorCode = e.code();
        answer.errorMessage = e.message();
    } catch (const std::exception& e) {
        answer.isError = true;
        answer.errorCode = QStringLiteral("error");
        answer.errorMessage = QString::fromUtf8(e.what());
    } catch (...) {
        answer.isError = true;
        answer.errorCode = QStringLiteral("error");
        answer.errorMessage = QStringLiteral("Unknown failure");
    }
    co_return answer;
}

} // namespace zafi
