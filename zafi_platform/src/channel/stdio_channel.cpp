#include "zafi_platform/src/channel/stdio_channel.h"

#include <QPointer>
#include <qcoro/qcorosignal.h>

namespace zafi {

class PendingAnswer : public QObject {
    Q_OBJECT
signals:
    void done();
};

struct StdioChannel::Pending {
    PendingAnswer signal;
    bool answered = false;
    bool failed = false; // channel closed
    MethodAnswer answer;
};

StdioChannel::StdioChannel(WriteLine writeLine, QObject* parent) : QObject(parent), _writeLine(std::move(writeLine)) { }

StdioChannel::~StdioChannel()
{
    close();
}

void StdioChannel::setMethodCallHandler(Handler handler)
{
    _handler = std::move(handler);
}

void StdioChannel::write(const json::object& message)
{
    if (_writeLine)
        _writeLine(json::serialize(message));
}

QCoro::Task<json::value> StdioChannel::invokeMethod(QString method, json::value arguments)
{
    if (_closed)
        throw PlatformException(QStringLiteral("The host has closed the channel"));
    const std::int64_t id = _nextId++;
    auto pending = std::make_shared<Pending>();
    _pending.emplace(id, pending);
    json::object call;
    call["id"] = id;
    call["method"] = toJsonString(method);
    call["arguments"] = std::move(arguments);
    write(call);

    if (!pending->answered && !pending->failed)
        co_await qCoro(&pending->signal, &PendingAnswer::done, _answerTimeout);
    _pending.erase(id);
    if (pending->failed)
        throw PlatformException(QStringLiteral("The host has closed the channel"));
    if (!pending->answered)
        throw PlatformException(QStringLiteral("The host did not answer ") + method);
    if (pending->answer.isError)
        throw MethodCallError(pending->answer.errorCode, pending->answer.errorMessage);
    co_return pending->answer.result;
}

bool StdioChannel::handleMessage(const json::object& message)
{
    const json::value* id = message.if_contains("id");
    if (const json::value* method = message.if_contains("method"); method && method->is_string()) {
        const json::value* args = message.if_contains("arguments");
        serveCall(id ? *id : json::value(), MethodCall{toQString(method->get_string()), args ? *args : json::value()});
        return true;
    }
    const json::value* result = message.if_contains("result");
    const json::value* error = message.if_contains("error");
    if (!id || (!result && !error))
        return false;
    if (!id->is_int64())
        return true; // an answer to nothing we asked
    const auto it = _pending.find(id->get_int64());
    if (it == _pending.end())
        return true;
    const std::shared_ptr<Pending> pending = it->second;
    if (pending->answered)
        return true;
    pending->answered = true;
    if (error) {
        pending->answer.isError = true;
        if (const json::object* e = error->if_object()) {
            if (const json::value* c = e->if_contains("code"); c && c->is_string())
                pending->answer.errorCode = toQString(c->get_string());
            if (const json::value* m = e->if_contains("message"); m && m->is_string())
                pending->answer.errorMessage = toQString(m->get_string());
        }
    } else {
        pending->answer.result = *result;
    }
    emit pending->signal.done();
    return true;
}

QCoro::Task<void> StdioChannel::serveCall(json::value id, MethodCall call)
{
    const QPointer<StdioChannel> self(this);
    const MethodAnswer answer = co_await answerCall(_handler, std::move(call));
    if (!self)
        co_return; // the channel went away while the handler ran
    json::object reply;
    reply["id"] = id;
    if (answer.isError) {
        json::object error;
        error["code"] = toJsonString(answer.errorCode);
        error["message"] = toJsonString(answer.errorMessage);
        reply["error"] = std::move(error);
    } else {
        reply["result"] = answer.result;
    }
    write(reply);
}

void StdioChannel::close()
{
    _closed = true;
    const auto pending = _pending;
    for (const auto& [id, p] : pending) {
        if (!p->answered) {
            p->failed = true;
            emit p->signal.done();
        }
    }
}

} // namespace zafi

#include "stdio_channel.moc"
