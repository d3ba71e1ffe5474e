#pragma once
// A host channel spoken as JSON lines, one object a line (the demo host's --stdio mode and
// scripted tests):
//   host to module:   {"id": N, "method": NAME, "arguments": VALUE}
//                     {"id": N, "result": VALUE} | {"id": N, "error": {"code": C, "message": M}}
//   module to host:   the same two forms, the module numbering its own calls.
// The channel does not read or write by itself: the owner feeds it the lines it reads and gives
// it a function that writes one line.
#include <QObject>
#include <chrono>
#include <map>
#include <optional>
#include <string_view>

#include "zafi_platform/src/channel/host_channel.h"

namespace zafi {

class StdioChannel : public QObject, public HostChannel {
    Q_OBJECT
public:
    using WriteLine = std::function<void(const std::string& line)>;
    explicit StdioChannel(WriteLine writeLine, QObject* parent = nullptr);
    ~StdioChannel() override;

    void setMethodCallHandler(Handler handler) override;
    QCoro::Task<json::value> invokeMethod(QString method, json::value arguments) override;

    // Values in a message (arguments, results) may nest this many levels deep.
    static constexpr std::size_t kMaxValueDepth = 32;

    // Reads one line the host wrote: its JSON object, or nothing when the line is not one. An
    // unreadable line that still shows an id is dealt with here, so that nobody waits on that id:
    // a call is answered with an error (code "bad-message"), and an answer fails the module's
    // call it answers. `problem` says what was wrong with a line that gave no object.
    std::optional<json::object> readLine(std::string_view line, QString* problem = nullptr);
    // Takes one message the host sent. Returns false when it is not channel traffic (neither a
    // call nor an answer, and no id), so that the owner can treat it as something else. A
    // message with an id that is no proper call or answer (a "method" that is not a text, or
    // neither "method", "result" nor "error") is answered with an error.
    bool handleMessage(const json::object& message);
    // The host went away: every call still waiting for an answer fails.
    void close();

    // How long a call on the host waits for its answer.
    void setAnswerTimeout(std::chrono::milliseconds timeout) { _answerTimeout = timeout; }

private:
    struct Pending;
    QCoro::Task<void> serveCall(json::value id, MethodCall call);
    // Writes one line; refuses (false) a message that would not be JSON (a number out of range).
    bool write(const json::object& message);
    void answerError(const json::value& id, const QString& message);
    // The module's call `id` ends with an error answer, if it is still waiting.
    void failPending(const json::value& id, const QString& code, const QString& message);

    WriteLine _writeLine;
    Handler _handler;
    std::int64_t _nextId = 1;
    std::map<std::int64_t, std::shared_ptr<Pending>> _pending;
    std::chrono::milliseconds _answerTimeout{30000};
    bool _closed = false;
};

} // namespace zafi
