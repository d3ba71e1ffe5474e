/*
 * Carries the host channel as JSON messages, one per line, matched by their "id". Outgoing calls
 * and replies pass through write(); an incoming line goes through readLine(), which parses it, and
 * handleMessage(), which either serves a call or settles a waiting one. invokeMethod() leaves an
 * entry in `_pending` and suspends until an answer, a timeout or close() wakes it. A line that
 * cannot be accepted is scanned again for its id, so that the side waiting on it can still be
 * told.
 */
#include "zafi_platform/src/channel/stdio_channel.h"

#include "zafi_platform/src/json_numbers.h"
#include "zafi_platform/src/platform_logging.h"

#include <QPointer>
#include <boost/json/basic_parser_impl.hpp>
#include <qcoro/qcorosignal.h>

#include <limits>

namespace zafi {

namespace {

const QString kBadMessage = QStringLiteral("bad-message");

// The id an answer carries: the caller's, or null where the caller's cannot be written as JSON
// (a number out of double range), so that the answer is still a line the host can read.
json::value answerableId(const json::value& id)
{
    return allNumbersFinite(id) ? id : json::value(nullptr);
}

// What can still be told of a line that does not parse: the top-level "id" (a scalar that came
// before the line broke off), and whether the line is a call or an answer. Reads to any depth
// without building values.
struct LineShape {
    std::optional<json::value> id;
    bool hasMethod = false;
    bool hasAnswer = false; // "result" or "error"
};

// Event handler for Boost.JSON's basic_parser. `_depth` counts the open containers, so 1 means
// directly inside the outermost one, and only keys and scalars there matter. For
// `{"id":7,"method":"x",` the reader has id 7 and hasMethod set when the text breaks off.
class ShapeReader {
public:
    // basic_parser requires these limits from its handler; at their maximum, no size makes it stop
    // before the id is found.
    static constexpr std::size_t max_object_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_array_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_key_size = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t max_string_size = std::numeric_limits<std::size_t>::max();

    LineShape shape;

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) { return open(); }
    bool on_object_end(std::size_t, json::error_code&) { return close(); }
    bool on_array_begin(json::error_code&) { return open(); }
    bool on_array_end(std::size_t, json::error_code&) { return close(); }
    bool on_key_part(json::string_view s, std::size_t, json::error_code&)
    {
        // A key may arrive in several parts, the last one through on_key(), so it is gathered
        // before it is compared.
        if (_depth == 1)
            _key.append(s.data(), s.size());
        return true;
    }
    bool on_key(json::string_view s, std::size_t n, json::error_code& ec)
    {
        on_key_part(s, n, ec);
        if (_depth == 1) {
            _idNext = _key == "id";
            // Once set, these flags stay set whatever keys follow, while `_idNext` is decided anew
            // by each top-level key.
            shape.hasMethod = shape.hasMethod || _key == "method";
            shape.hasAnswer = shape.hasAnswer || _key == "result" || _key == "error";
            _key.clear();
        }
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code&)
    {
        if (_depth == 1 && _idNext)
            _text.append(s.data(), s.size());
        return true;
    }
    bool on_string(json::string_view s, std::size_t n, json::error_code& ec)
    {
        on_string_part(s, n, ec);
        if (_depth == 1 && _idNext)
            scalar(json::value(json::string(_text)));
        _text.clear();
        return true;
    }
    bool on_number_part(json::string_view, json::error_code&) { return true; }
    bool on_int64(std::int64_t i, json::string_view, json::error_code&) { return scalar(i); }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code&) { return scalar(u); }
    // A double that JSON cannot carry is recorded as a null id, which still counts as an id, so
    // the line gets an answer.
    bool on_double(double d, json::string_view, json::error_code&) { return scalar(answerableId(json::value(d))); }
    bool on_bool(bool b, json::error_code&) { return scalar(b); }
    bool on_null(json::error_code&) { return scalar(nullptr); }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

private:
    bool open()
    {
        if (_depth == 1)
            _idNext = false; // an id that is an object or an array is no id
        ++_depth;
        return true;
    }
    bool close()
    {
        --_depth;
        return true;
    }
    bool scalar(json::value v)
    {
        if (_depth == 1 && _idNext) {
            shape.id = std::move(v);
            _idNext = false;
        }
        return true;
    }

    std::size_t _depth = 0;
    bool _idNext = false;
    std::string _key;
    std::string _text;
};

// The shape of a message that parsed but is refused.
LineShape shapeOf(const json::object& message)
{
    LineShape shape;
    if (const json::value* id = message.if_contains("id"); id && !id->is_object() && !id->is_array())
        shape.id = answerableId(*id);
    shape.hasMethod = message.contains("method");
    shape.hasAnswer = message.contains("result") || message.contains("error");
    return shape;
}

LineShape shapeOf(std::string_view line)
{
    json::parse_options options;
    // Lines refused for nesting too deeply are read again here. With a limit, an id that follows
    // the deep value, as in `{"arguments":[[...]],"id":3}`, would not be reached.
    options.max_depth = std::numeric_limits<std::size_t>::max();
    json::basic_parser<ShapeReader> parser(options);
    json::error_code ec;
    // The error is ignored on purpose: what the handler collected before the break is the result.
    parser.write_some(false, line.data(), line.size(), ec);
    return parser.handler().shape;
}

} // namespace

// Gives a suspended invokeMethod() a signal to await. A Q_OBJECT class defined in a .cpp needs the
// .moc include at the end.
class PendingAnswer : public QObject {
    Q_OBJECT
signals:
    void done();
};

// One outgoing call. Both `_pending` and the waiting coroutine hold it, so it outlives the channel
// if need be. When the wait ends with neither flag set, the call timed out.
struct StdioChannel::Pending {
    PendingAnswer signal;
    bool answered = false;
    bool failed = false; // channel closed
    MethodAnswer answer;
};

StdioChannel::StdioChannel(WriteLine writeLine, QObject* parent) : QObject(parent), _writeLine(std::move(writeLine)) { }

// Wakes the calls still waiting, so they fail now and not when their timeout runs out.
StdioChannel::~StdioChannel()
{
    close();
}

void StdioChannel::setMethodCallHandler(Handler handler)
{
    _handler = std::move(handler);
}

// Returns false only for a number JSON cannot hold, in which case nothing is sent. Without a
// `_writeLine` the message is dropped and the result is still true.
bool StdioChannel::write(const json::object& message)
{
    if (!allNumbersFinite(message)) {
        qCWarning(lcPlatform) << "not writing a message with a number out of double range";
        return false;
    }
    if (_writeLine)
        _writeLine(json::serialize(message));
    return true;
}

QCoro::Task<json::value> StdioChannel::invokeMethod(QString method, json::value arguments)
{
    if (_closed)
        throw PlatformException(QStringLiteral("The host has closed the channel"));
    const std::int64_t id = _nextId++;
    auto pending = std::make_shared<Pending>();
    // Registered before writing, because the answer may come back while `_writeLine` is still
    // running and must find its entry.
    _pending.emplace(id, pending);
    json::object call;
    call["id"] = id;
    call["method"] = toJsonString(method);
    call["arguments"] = std::move(arguments);
    // Nothing was sent, so no answer can come: the entry is removed and the caller learns of it at
    // once.
    if (!write(call)) {
        _pending.erase(id);
        const PlatformException failure(QStringLiteral("The arguments of ") + method +
                                        QStringLiteral(" hold a number JSON cannot carry"));
        throw failure;
    }

    // The channel may be destroyed while the call waits: its close() fails the call, which then
    // resumes after the channel is gone.
    const QPointer<StdioChannel> self(this);
    // If the answer or a close came during write(), done() has already been emitted, and awaiting
    // it now would last until the timeout.
    if (!pending->answered && !pending->failed)
        co_await qCoro(&pending->signal, &PendingAnswer::done, _answerTimeout);
    // `_pending` belongs to the channel and may be gone; `pending` is held by this coroutine and
    // stays readable below.
    if (self)
        _pending.erase(id);
    if (pending->failed)
        throw PlatformException(QStringLiteral("The host has closed the channel"));
    // Timed out. The entry is already erased, so an answer arriving later matches nothing and is
    // dropped.
    if (!pending->answered)
        throw PlatformException(QStringLiteral("The host did not answer ") + method);
    if (pending->answer.isError)
        throw MethodCallError(pending->answer.errorCode, pending->answer.errorMessage);
    co_return pending->answer.result;
}

// Returns the message for handleMessage(), or nullopt when there is nothing to pass on. `problem`
// then gets a text if the line had no usable id to report the fault to, and an empty string if it
// was blank or was dealt with here. On success it is left untouched.
std::optional<json::object> StdioChannel::readLine(std::string_view line, QString* problem)
{
    const auto say = [problem](const QString& text) {
        if (problem)
            *problem = text;
    };
    json::parse_options options;
    options.max_depth = kMaxValueDepth + 1; // the message object, then its values
    json::error_code ec;
    json::value message = json::parse(json::string_view(line.data(), line.size()), ec, {}, options);
    const bool finite = !ec && allNumbersFinite(message);
    if (finite && message.is_object())
        return std::move(message.get_object());
    // A blank line is no error; a line ended by CR LF, for example, may leave just the CR.
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) {
        say(QString());
        return std::nullopt;
    }

    // Parse errors are tested first because `finite` is also false for them; the range message is
    // thus reached only by text that parsed.
    const QString why = ec == json::error::too_deep ? QStringLiteral("values may nest at most %1 levels deep").arg(kMaxValueDepth)
                        : ec                        ? QStringLiteral("not JSON: ") + QString::fromStdString(ec.message())
                        : !finite                   ? QStringLiteral("a number is out of double range")
                                                    : QStringLiteral("not a JSON object");
    say(why);
    // Text that failed to parse is scanned again, a parsed but refused object is inspected
    // directly, and any other value has no id to offer.
    const LineShape shape = ec ? shapeOf(line) : message.is_object() ? shapeOf(message.get_object()) : LineShape{};
    if (!shape.id)
        return std::nullopt;
    // A broken answer fails the call waiting for it and is not itself answered.
    // `{"id":4,"result":[1,}` ends call 4 with "bad-message" without waiting for the timeout. A
    // line that also has "method" counts as a call.
    if (shape.hasAnswer && !shape.hasMethod)
        failPending(*shape.id, kBadMessage, QStringLiteral("The host's answer could not be read: ") + why);
    else
        answerError(*shape.id, QStringLiteral("The message could not be read: ") + why);
    say(QString());
    return std::nullopt;
}

void StdioChannel::answerError(const json::value& id, const QString& message)
{
    qCDebug(lcPlatform) << "answering a message the channel cannot take:" << message;
    json::object reply;
    // Replacing an unwritable id with null keeps write() from refusing the whole reply.
    reply["id"] = answerableId(id);
    reply["error"] = json::object{{"code", toJsonString(kBadMessage)}, {"message", toJsonString(message)}};
    write(reply);
}

void StdioChannel::failPending(const json::value& id, const QString& code, const QString& message)
{
    // Ids sent by invokeMethod() are int64, so an id of another type cannot match a waiting call.
    if (!id.is_int64())
        return;
    const auto it = _pending.find(id.get_int64());
    if (it == _pending.end() || it->second->answered)
        return;
    // Keeps the entry alive past the emit: the coroutine it wakes erases the entry from
    // `_pending`, which invalidates `it`. The fields are filled in before the emit because that
    // coroutine reads them.
    const std::shared_ptr<Pending> pending = it->second;
    pending->answered = true;
    pending->answer.isError = true;
    pending->answer.errorCode = code;
    pending->answer.errorMessage = message;
    emit pending->signal.done();
}

// Routes one parsed message. "method" is looked at first, so a message that also has "result" is
// still a call. Returns false when there is neither a callable method nor an id to reply to; an
// answer that matches no waiting call is dropped and returns true.
bool StdioChannel::handleMessage(const json::object& message)
{
    const json::value* id = message.if_contains("id");
    if (const json::value* method = message.if_contains("method")) {
        if (method->is_string()) {
            const json::value* args = message.if_contains("arguments");
            // A missing id or missing arguments become null, so a call without an id is still
            // served and answered with a null id. The task is not awaited: QCoro starts it at once
            // and it finishes by itself, so replies may leave in a different order than the calls
            // came.
            serveCall(id ? *id : json::value(), MethodCall{toQString(method->get_string()), args ? *args : json::value()});
            return true;
        }
        if (!id)
            return false;
        answerError(*id, QStringLiteral("\"method\" must be a text"));
        return true;
    }
    const json::value* result = message.if_contains("result");
    const json::value* error = message.if_contains("error");
    if (!id)
        return false;
    if (!result && !error) {
        answerError(*id, QStringLiteral("A message with an id is a call (\"method\") or an answer (\"result\" or \"error\")"));
        return true;
    }
    if (!id->is_int64())
        return true; // an answer to nothing we asked
    const auto it = _pending.find(id->get_int64());
    if (it == _pending.end())
        return true;
    const std::shared_ptr<Pending> pending = it->second;
    // The first answer wins; a repeated one is ignored.
    if (pending->answered)
        return true;
    pending->answered = true;
    // "error" takes precedence over "result", and its mere presence makes the answer an error. If
    // it is not an object, or its fields are not texts, code and message stay empty.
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

// Takes its parameters by value because it may be suspended long after the caller's message is
// gone.
QCoro::Task<void> StdioChannel::serveCall(json::value id, MethodCall call)
{
    const QPointer<StdioChannel> self(this);
    // answerCall() receives its own copy of the handler, so replacing `_handler` meanwhile does
    // not disturb a call in progress.
    MethodAnswer answer = co_await answerCall(_handler, std::move(call));
    if (!self)
        co_return; // the channel went away while the handler ran
    // write() would refuse such a reply and leave the host without an answer, so an error is sent
    // in its place.
    if (!answer.isError && !allNumbersFinite(answer.result)) {
        answer.isError = true;
        answer.errorCode = QStringLiteral("error");
        answer.errorMessage = QStringLiteral("The answer holds a number JSON cannot carry");
    }
    json::object reply;
    reply["id"] = answerableId(id);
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

// Fails the calls that are still unanswered. `_closed` is set first, so a caller woken here that
// tries another call gets a PlatformException immediately.
void StdioChannel::close()
{
    _closed = true;
    // Iterates over a copy, since the coroutines woken by done() erase their own entries from
    // `_pending`.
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
