#pragma once
// zafi-host driven over stdin/stdout (one JSON object a line), as a host app or a script drives
// it. The program comes from the ZAFI_HOST environment variable (set by the test's CMake).
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include "zafi_platform/src/json.h"

namespace zafi::testing {

class StdioHost {
public:
    // cacheHome, when given, becomes the host's XDG_CACHE_HOME (its own media cache).
    explicit StdioHost(const QString& cacheHome = {})
    {
        _process.setProgram(qEnvironmentVariable("ZAFI_HOST"));
        _process.setArguments({"--stdio", "--offscreen"});
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        if (!cacheHome.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("XDG_CACHE_HOME", cacheHome);
            _process.setProcessEnvironment(env);
        }
        _process.start();
    }
    ~StdioHost()
    {
        if (_process.state() != QProcess::NotRunning) {
            _process.kill();
            _process.waitForFinished(2000);
        }
    }
    bool started() { return _process.waitForStarted(5000); }
    void send(const QByteArray& line) { _process.write(line + '\n'); }
    // The next line the host prints, as a JSON object (empty when none came in time).
    json::object next(int timeoutMs = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!_process.canReadLine()) {
            if (t.elapsed() > timeoutMs || !_process.waitForReadyRead(int(timeoutMs - t.elapsed())))
                if (!_process.canReadLine())
                    return {};
        }
        const QByteArray line = _process.readLine().trimmed();
        json::error_code ec;
        json::value v = json::parse(std::string_view(line.constData(), size_t(line.size())), ec);
        return !ec && v.is_object() ? v.get_object() : json::object{{"unparsed", line.toStdString()}};
    }
    // Sends one line and returns the next line printed, as compact JSON text.
    QString command(const QByteArray& line)
    {
        send(line);
        return serializeToQString(next());
    }
    // Runs one inspector command and says whether it answered "ok": true.
    bool run(const json::object& c)
    {
        send(QByteArray::fromStdString(json::serialize(c)));
        const json::object answer = next(15000);
        return answer.contains("ok") && answer.at("ok").is_bool() && answer.at("ok").get_bool();
    }
    bool waitFor(const char* text) { return run({{"command", "wait"}, {"text", text}, {"timeout", 10000}}); }
    bool tap(const char* text) { return waitFor(text) && run({{"command", "tap"}, {"text", text}}); }
    // Once the host shows its first page, hands the module `keys` (the text of a JSON object) with
    // getResult, as a host app does; true when the module took them.
    bool open(const QString& keys)
    {
        if (!started() || !waitFor("Test your moves"))
            return false;
        const json::object call{{"id", 1}, {"method", "getResult"}, {"arguments", toJsonString(keys)}};
        send(QByteArray::fromStdString(json::serialize(call)));
        return serializeToQString(next()) == QLatin1String(R"({"id":1,"result":null})");
    }
    // The texts on screen, as the inspector lists them (compact JSON).
    QString texts() { return command(R"({"command": "texts"})"); }
    // What the host prints until it ends (or is silent for 3 s), a line each as compact JSON. The
    // module's calls ("receiveResult") are answered as a host answers them: the module closes its
    // view only once its report is answered.
    QStringList linesUntilExit()
    {
        QStringList lines;
        for (json::object line = next(); !line.empty(); line = next(3000)) {
            if (line.contains("method") && line.contains("id"))
                send(QByteArray::fromStdString(json::serialize(json::object{{"id", line.at("id")}, {"result", nullptr}})));
            lines.append(serializeToQString(line));
        }
        return lines;
    }
    QProcess& process() { return _process; }
    // Whether the host has ended (waiting a little for it).
    bool finished() { return _process.state() == QProcess::NotRunning || _process.waitForFinished(5000); }

private:
    QProcess _process;
};

// The usage report a module hands its host when the user leaves, its five counters in order.
inline QString usageReportLine(int assessmentsStarted, int assessmentsSubmitted, int exercisesViewed, int workoutsStarted,
                               int workoutsCompleted)
{
    return QStringLiteral(R"({"id":1,"method":"receiveResult","arguments":"{\"assessmentsStarted\":%1,)"
                          R"(\"assessmentsSubmitted\":%2,\"exercisesViewed\":%3,\"workoutsStarted\":%4,)"
                          R"(\"workoutsCompleted\":%5}"})")
        .arg(assessmentsStarted)
        .arg(assessmentsSubmitted)
        .arg(exercisesViewed)
        .arg(workoutsStarted)
        .arg(workoutsCompleted);
}

// Why `lines` (what a host printed until it ended) are not one usage report `report` followed by
// the close event; empty when they are.
inline QString notReportThenClose(const QStringList& lines, const QString& report)
{
    const qsizetype reported = lines.indexOf(report);
    const qsizetype closed = lines.indexOf(QStringLiteral(R"({"event":"closeView"})"));
    if (lines.count(report) != 1 || lines.count(QStringLiteral(R"({"event":"closeView"})")) != 1 || closed < reported)
        return QStringLiteral("expected the report once, then the close event; got:\n") + lines.join('\n');
    return {};
}

} // namespace zafi::testing
