// A program's log with the time of each line, and the frames its Qt Quick window rendered (Qt's
// render loop log): what the benchmarks read to tell when something was shown. Times are
// milliseconds on the clock of nowMs(), which Qt's "%{time boot}" message field also reads.
#pragma once

#include "host_process.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <optional>
#include <vector>

namespace zafi::bench {

inline qint64 nowMs()
{
    return QDeadlineTimer::current().deadline();
}

// Makes the program log its frames and the categories of `rules` ("zafi.components.debug=true"),
// each line begun by its time, into the launch's error file.
inline void logTimed(Launch& launch, const QStringList& rules = {})
{
    launch.environment.append({QStringLiteral("QT_LOGGING_RULES"),
                               (QStringList{QStringLiteral("qt.scenegraph.time.renderloop.debug=true")} + rules).join('\n')});
    launch.environment.append({QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time boot} %{category} %{message}")});
}

struct TimedLine {
    double ms;
    QString text; // the category and the message
};

// The timed lines of a log written with logTimed(); lines without a time are left out.
inline std::vector<TimedLine> readTimedLog(const QString& path)
{
    std::vector<TimedLine> lines;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    static const QRegularExpression timed(QStringLiteral("^\\s*(\\d+\\.\\d+) (.*)$"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (const QRegularExpressionMatch m = timed.match(line); m.hasMatch())
            lines.push_back({m.captured(1).toDouble() * 1000, m.captured(2)});
    }
    return lines;
}

// A frame the window finished rendering: when, and how long it took (polish to swap, whole ms).
struct Frame {
    double ms;
    int renderMs;
    [[nodiscard]] double startMs() const { return ms - renderMs; }
};

inline std::optional<Frame> frameOf(const TimedLine& line)
{
    static const QRegularExpression frame(QStringLiteral("Frame rendered with .* renderloop in (\\d+)ms"));
    if (const QRegularExpressionMatch m = frame.match(line.text); m.hasMatch())
        return Frame{line.ms, m.captured(1).toInt()};
    return std::nullopt;
}

// When the first frame begun at or after `ms` was finished: the first that shows what happened
// at `ms` on the UI thread.
inline std::optional<double> firstFrameAfter(const std::vector<TimedLine>& lines, double ms)
{
    for (const TimedLine& line : lines)
        if (const std::optional<Frame> f = frameOf(line); f && f->startMs() >= ms)
            return f->ms;
    return std::nullopt;
}

} // namespace zafi::bench
