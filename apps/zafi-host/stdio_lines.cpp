/*
 * Parses each line once through the channel, then routes the object by its "command" key: with one
 * to the inspector, without one to the channel.
 */
#include "stdio_lines.h"

#include "inspector.h"
#include "zafi_platform/src/channel/stdio_channel.h"

#include <cstdio>

namespace zafi {

StdioLines::StdioLines(StdioChannel& channel, Inspector& inspector, WriteLine writeLine)
    : _channel(channel), _inspector(inspector), _writeLine(std::move(writeLine))
{ }

void StdioLines::handle(const std::string& line)
{
    QString problem;
    const std::optional<json::object> message = _channel.readLine(line, &problem);
    if (!message) {
        // A line that yields neither a message nor a problem is dropped silently.
        if (!problem.isEmpty())
            std::fprintf(stderr, "zafi-host: %s: %s\n", qPrintable(problem), line.c_str());
        return;
    }
    const json::object& object = *message;
    if (object.contains("command")) {
        // Counted before run, which may answer before it returns.
        ++*_pending;
        // Captures copies, so a late answer needs nothing from this object.
        _inspector.run(object, [write = _writeLine, pending = _pending](json::object reply) {
            --*pending;
            write(json::serialize(reply));
        });
        return;
    }
    if (!_channel.handleMessage(object))
        std::fprintf(stderr, "zafi-host: not a call, answer or command: %s\n", line.c_str());
}

} // namespace zafi
