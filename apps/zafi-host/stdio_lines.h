#pragma once
// The demo host's input in --stdio mode, one line at a time: channel traffic (calls and answers)
// goes to the channel, inspector commands to the inspector, and every answer goes out through
// the one line writer. A line that cannot be read, or that is neither, is told on stderr.
#include <functional>
#include <memory>
#include <string>

#include "zafi_platform/src/json.h"

namespace zafi {

class Inspector;
class StdioChannel;

class StdioLines {
public:
    using WriteLine = std::function<void(const std::string& line)>;
    StdioLines(StdioChannel& channel, Inspector& inspector, WriteLine writeLine);

    void handle(const std::string& line);
    // Inspector commands taken but not answered yet ("wait" and "tap" answer later).
    int pendingCommands() const { return *_pending; }

private:
    StdioChannel& _channel;
    Inspector& _inspector;
    WriteLine _writeLine;
    std::shared_ptr<int> _pending = std::make_shared<int>(0);
};

} // namespace zafi
