/*
 * Joins two ends in one process by giving each a weak link to the other's handler slot. The slot
 * itself is shared, so a handler installed or replaced later is seen without linking again.
 */
#include "zafi_platform/src/channel/in_process_channel.h"

#include <QTimer>
#include <qcoro/qcorotimer.h>

namespace zafi {

InProcessChannel::InProcessChannel()
{
    _module->_peer = _host->_handler;
    _host->_peer = _module->_handler;
}

void InProcessChannel::End::setMethodCallHandler(Handler handler)
{
    *_handler = std::move(handler);
}

QCoro::Task<json::value> InProcessChannel::End::invokeMethod(QString method, json::value arguments)
{
    // Copied into the coroutine frame, so nothing after the wait touches this end, which may be
    // gone by then.
    const std::weak_ptr<Handler> peer = _peer;
    // Deliver on a later turn of the event loop, never inside the caller's stack.
    QTimer tick;
    tick.setSingleShot(true);
    // Started before the await because QCoro treats an inactive timer as already finished.
    tick.start(0);
    co_await tick;
    const std::shared_ptr<Handler> handler = peer.lock();
    if (!handler || !*handler) {
        const QString message = QStringLiteral("No handler for ") + method;
        throw PlatformException(message);
    }
    MethodCall call{method, std::move(arguments)};
    const MethodAnswer answer = co_await answerCall(*handler, std::move(call));
    if (answer.isError)
        throw MethodCallError(answer.errorCode, answer.errorMessage);
    co_return answer.result;
}

} // namespace zafi
