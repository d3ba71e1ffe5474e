// What the benchmarks share to drive the module from outside: a zafi-host --stdio run offscreen,
// spoken to in its JSON lines, and the reference backend on a free port with the fixtures.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

namespace zafi::bench {

// Lets the event loop run for a while without spinning.
inline void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// How a benchmark starts a program: under a wrapper (`taskset -c 14`), with more environment, its
// standard error kept in a file; offscreen (the software renderer), or in a window on an X
// display (Xvfb: Qt Quick renders through OpenGL, Mesa's software rasteriser here).
struct Launch {
    QStringList wrapper;
    QList<std::pair<QString, QString>> environment;
    QString errorFile; // empty: discarded
    QString display; // empty: offscreen

    void apply(QProcess& process) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display.isEmpty()) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            env.insert(QStringLiteral("DISPLAY"), display);
        }
        for (const auto& [name, value] : environment)
            env.insert(name, value);
        process.setProcessEnvironment(env);
        process.setStandardErrorFile(errorFile.isEmpty() ? QProcess::nullDevice() : errorFile);
    }
    void start(QProcess& process, const QString& program, const QStringList& arguments) const
    {
        apply(process);
        if (wrapper.isEmpty())
            process.start(program, arguments);
        else
            process.start(wrapper.first(), wrapper.mid(1) + QStringList{program} + arguments);
        process.waitForStarted(10000);
    }
};

// CPU time (user and system) of all threads of a process so far, in seconds.
inline double cpuSecondsOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    // fields[0] is the state (field 3); utime and stime are fields 14 and 15.
    if (fields.size() <= 12)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

// Context switches (voluntary and not: its wake-ups) of one thread of a process so far.
inline qint64 switchesOf(qint64 pid, const QString& thread)
{
    QFile status(QStringLiteral("/proc/%1/task/%2/status").arg(pid).arg(thread));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 switches = 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            switches += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return switches;
}

// Speaks the host's JSON lines with a zafi-host --stdio.
class Host {
public:
    // `arguments`: more of zafi-host's options.
    explicit Host(const QString& program, const Launch& launch = {}, const QStringList& arguments = {})
    {
        _process.setProcessChannelMode(QProcess::SeparateChannels);
        const QStringList offscreen = launch.display.isEmpty() ? QStringList{QStringLiteral("--offscreen")} : QStringList{};
        launch.start(_process, program, offscreen + QStringList{QStringLiteral("--stdio")} + arguments);
    }
    ~Host()
    {
        _process.closeWriteChannel();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    qint64 pid() const { return _process.processId(); }
    void post(const QJsonObject& message)
    {
        _process.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        _process.waitForBytesWritten(5000);
    }
    // Sends one line and waits for the answer of that command or call.
    QJsonObject send(const QJsonObject& message, int timeoutMs = 15000)
    {
        _process.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < timeoutMs) {
            while (_process.canReadLine()) {
                const QJsonObject answer = QJsonDocument::fromJson(_process.readLine()).object();
                if ((message.contains(QLatin1String("command")) &&
                     answer.value(QLatin1String("command")) == message.value(QLatin1String("command"))) ||
                    (message.contains(QLatin1String("id")) &&
                     answer.value(QLatin1String("id")) == message.value(QLatin1String("id"))))
                    return answer;
            }
            _process.waitForReadyRead(100);
        }
        return {};
    }
    bool keys(const QJsonObject& keys)
    {
        const QJsonObject answer = send({{"id", 1},
                                         {"method", "getResult"},
                                         {"arguments", QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact))}});
        return answer.contains(QLatin1String("result"));
    }
    // An inspector command ("wait", "tap"...) on a text; true when it answered ok.
    bool command(const char* name, const QString& text, int timeoutMs = 15000)
    {
        return send({{"command", name}, {"text", text}, {"timeout", timeoutMs}}, timeoutMs + 5000)
            .value(QLatin1String("ok"))
            .toBool();
    }

    // The texts the page shows now.
    QStringList texts()
    {
        QStringList list;
        for (const QJsonValue text : send({{"command", "texts"}}).value(QLatin1String("texts")).toArray())
            list << text.toString();
        return list;
    }

private:
    QProcess _process;
};

// The reference backend with the fixtures of the source tree, on a port of its choosing; media from
// `media` (scripts/make-media), or none.
class ReferenceBackend {
public:
    ReferenceBackend(const QString& program, const QString& fixtures, const QString& apiKey, const QString& media = {})
        : _apiKey(apiKey)
    {
        _process.setStandardErrorFile(QProcess::nullDevice());
        _process.start(program, {"--port", "0", "--db", _dir.filePath("db.sqlite"), "--media",
                                 media.isEmpty() ? _dir.path() : media, "--fixtures", fixtures, "--api-key", apiKey});
        _process.waitForStarted(10000);
        while (!_process.canReadLine() && _process.waitForReadyRead(10000)) { }
        _url = QString::fromUtf8(_process.readLine().trimmed());
    }
    ~ReferenceBackend()
    {
        _process.terminate();
        if (!_process.waitForFinished(5000)) {
            _process.kill();
            _process.waitForFinished(5000);
        }
    }
    ReferenceBackend(const ReferenceBackend&) = delete;
    ReferenceBackend& operator=(const ReferenceBackend&) = delete;

    QString url() const { return _url; }

    // POSTs a JSON body to `path` ("/api/v1/...") with the key; true when it answered 200.
    bool post(const QString& path, const QByteArray& body) const
    {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(_url + path));
        request.setRawHeader("Authorization", "Apikey " + _apiKey.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = network.post(request, body);
        QElapsedTimer t;
        t.start();
        while (!reply->isFinished() && t.elapsed() < 10000)
            wait(20);
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return status == 200;
    }

private:
    QString _apiKey;
    QTemporaryDir _dir;
    QProcess _process;
    QString _url;
};

} // namespace zafi::bench
