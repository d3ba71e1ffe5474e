/*
 * Runs a private PostgreSQL cluster for tests and talks to it through libpq.
 * PostgresServer::shared starts one server per process; start() makes the cluster with initdb and
 * launches it with pg_ctl, both through runProgram, which appends their output to one log in the
 * temporary folder. database() needs a started server, since the URI it builds carries the port
 * chosen by start(). postgresQuery opens a connection per call, while PostgresSession holds one
 * for its lifetime, so a transaction that spans several calls needs a session.
 */
#include "tests/backend/postgres_server.h"

#include <libpq-fe.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace zafi::backend::test {
namespace {

constexpr uid_t kNobody = 65534;

// The newest installed PostgreSQL's programs, or "".
QString postgresBin()
{
    QDir lib("/usr/lib/postgresql");
    QStringList versions = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Folder names are compared as numbers, so 16 comes before 9, which sorting as text would
    // reverse. A name that is no number counts as 0.
    std::sort(versions.begin(), versions.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : versions) {
        const QString bin = lib.filePath(v + "/bin");
        if (QFile::exists(bin + "/initdb") && QFile::exists(bin + "/pg_ctl"))
            return bin;
    }
    return {};
}

// Runs a PostgreSQL program to its end, as nobody when the test runs as root; its output goes to
// a file (pg_ctl leaves the server holding the pipes it was given).
bool runProgram(const QString& program, const QStringList& args, const QString& logFile, QString* why)
{
    QProcess p;
    p.setStandardOutputFile(logFile, QIODevice::Append);
    p.setStandardErrorFile(logFile, QIODevice::Append);
    if (::geteuid() == 0) {
        // Runs in the child between fork and exec. The groups are changed before the user, because
        // after setuid the process would lack the right to change them. On a failure the child
        // exits with 126 rather than run the program as root.
        p.setChildProcessModifier([] {
            const gid_t group = kNobody;
            if (::setgroups(1, &group) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(126);
        });
    }
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        QFile log(logFile);
        log.open(QIODevice::ReadOnly);
        if (why)
            *why = QFileInfo(program).fileName() + " failed: " + QString::fromUtf8(log.readAll().right(2000));
        return false;
    }
    return true;
}

// Listening on port 0 lets the system pick a free port. The probe closes on return, so another
// process can take the port before PostgreSQL does; 0 means that listening failed.
int freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

} // namespace

PostgresServer* PostgresServer::shared(QString* why)
{
    static std::unique_ptr<PostgresServer> server;
    static bool tried = false;
    static QString failure;
    // The first call's outcome is kept: a failed start is not tried again, and later callers get
    // the same failure text.
    if (!tried) {
        tried = true;
        auto s = std::make_unique<PostgresServer>();
        if (s->start(&failure))
            server = std::move(s);
    }
    if (!server && why)
        *why = failure;
    return server.get();
}

PostgresServer::PostgresServer() : _bin(postgresBin()) { }

PostgresServer::~PostgresServer()
{
    stop();
}

bool PostgresServer::start(QString* why)
{
    if (_bin.isEmpty()) {
        *why = "PostgreSQL is not installed (Debian package postgresql)";
        return false;
    }
    if (!_dir.isValid()) {
        *why = "no temporary folder";
        return false;
    }
    const QString data = _dir.path() + "/data", log = _dir.path() + "/server.log";
    QDir().mkpath(data);
    if (::geteuid() == 0) {
        // The server runs as nobody: it must reach and own its folders.
        ::chmod(_dir.path().toLocal8Bit().constData(), 0755);
        ::chown(data.toLocal8Bit().constData(), kNobody, kNobody);
        QFile(log).open(QIODevice::WriteOnly);
        ::chown(log.toLocal8Bit().constData(), kNobody, kNobody);
    }
    ::chmod(data.toLocal8Bit().constData(), 0700);
    if (!runProgram(_bin + "/initdb", {"-D", data, "-U", "zafi", "--auth=trust", "-E", "UTF8", "--no-instructions"}, log, why))
        return false;
    // Up to three tries, each with a port found anew, since the last one may have been taken
    // before the server could bind it.
    for (int attempt = 0; attempt < 3 && !_running; ++attempt) {
        _port = freePort();
        // -k puts the Unix socket into the data folder, which the server's user owns.
        const QString options =
            QString("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=400").arg(_port).arg(data);
        _running = runProgram(_bin + "/pg_ctl", {"-D", data, "-o", options, "-l", log, "-w", "-t", "60", "start"}, log, why);
    }
    return _running;
}

void PostgresServer::stop()
{
    if (!_running)
        return;
    _running = false;
    // The server was started by pg_ctl and is no child of this process, so it has to be stopped
    // through its data folder.
    runProgram(_bin + "/pg_ctl", {"-D", _dir.path() + "/data", "-m", "fast", "-w", "stop"}, _dir.path() + "/server.log", nullptr);
}

std::string PostgresServer::database(const std::string& name)
{
    const std::string base = "postgresql://zafi@127.0.0.1:" + std::to_string(_port) + "/";
    if (postgresQuery(base + "postgres", "SELECT 1 FROM pg_database WHERE datname = '" + name + "'").empty())
        postgresQuery(base + "postgres", "CREATE DATABASE \"" + name + "\"");
    return base + name;
}

std::vector<std::string> postgresQuery(const std::string& uri, const std::string& sql)
{
    PGconn* conn = PQconnectdb(uri.c_str());
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        const std::string message = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        throw std::runtime_error("cannot connect to " + uri + ": " + message);
    }
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    std::vector<std::string> rows;
    if (status == PGRES_TUPLES_OK)
        for (int i = 0; i < PQntuples(r); ++i)
            rows.emplace_back(PQgetvalue(r, i, 0));
    // The text is copied because PQclear frees the result that owns it.
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(conn);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error("postgresql: " + message + " in " + sql);
    return rows;
}

PostgresSession::PostgresSession(const std::string& uri) : _conn(PQconnectdb(uri.c_str()))
{
    if (!_conn || PQstatus(_conn) != CONNECTION_OK)
        throw std::runtime_error("cannot connect to " + uri);
}

PostgresSession::~PostgresSession()
{
    PQfinish(_conn);
}

void PostgresSession::exec(const std::string& sql)
{
    PGresult* r = PQexec(_conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    const std::string message = PQresultErrorMessage(r);
    PQclear(r);
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK)
        throw std::runtime_error("postgresql: " + message + " in " + sql);
}

} // namespace zafi::backend::test
