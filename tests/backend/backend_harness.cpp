/*
 * Lets a test drive a separate backend process and look into its database from the side. The
 * BackendProcess constructor settles the store: from then on an empty _dbUri means the SQLite file
 * and a filled one means PostgreSQL, and the later methods branch on that alone. Environment
 * changes must come before start(), which seeds where needed, launches the program and reads the
 * URL from which an Http client can be built. Http turns each exchange into a Reply, whose parsed
 * JSON shapeError() can check. query() and lockWrites() open connections of their own, so they
 * contend with the server like another client.
 */
#include "tests/backend/backend_harness.h"

#include "tests/backend/postgres_server.h"
#include "tests/support/stop_process.h"

#include <httplib.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <cstdlib>

namespace zafi::backend::test {

bool BackendProcess::usesPostgres()
{
    return qEnvironmentVariable("ZAFI_TEST_STORE") == "postgresql";
}

QString BackendProcess::storeUnavailable()
{
    QString why;
    if (usesPostgres() && !PostgresServer::shared(&why))
        return "PostgreSQL cannot be had: " + why;
    return {};
}

BackendProcess::BackendProcess(const QString& dir, QStringList extra, bool withKeys)
    : _dir(dir), _extra(std::move(extra)), _withKeys(withKeys)
{
    QDir(dir).mkpath("media");
    if (usesPostgres()) {
        // One database per folder, so that a restart in the same folder finds its data again.
        if (PostgresServer* server = PostgresServer::shared(nullptr)) {
            // The absolute path is hashed, so a relative and an absolute spelling of one folder
            // reach the same database. Sixteen hex digits after the prefix make a 21-character
            // name, well within PostgreSQL's 63-byte limit for identifiers.
            const QByteArray tag = QCryptographicHash::hash(QDir(dir).absolutePath().toUtf8(), QCryptographicHash::Sha1).toHex();
            _dbUri = server->database("zafi_" + tag.left(16).toStdString());
        }
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keys inherited from the shell would override the ones the test chose; after this only
    // setEnvironment() can bring the variable back.
    env.remove("ZAFI_BACKEND_API_KEYS");
    _process.setProcessEnvironment(env);
}

BackendProcess::~BackendProcess()
{
    stop();
}

// QProcess hands its environment over at launch, so a call made while the server runs counts only
// from the next start.
void BackendProcess::setEnvironment(const QString& name, const QString& value)
{
    QProcessEnvironment env = _process.processEnvironment();
    env.insert(name, value);
    _process.setProcessEnvironment(env);
    if (name == "ZAFI_BACKEND_API_KEYS")
        _withKeys = true; // keys are given: no key line follows the URL
}

// Port 0 lets the system pick a free port, which start() learns from the printed URL. The seed
// command gets these same options, so both runs address one database.
QStringList BackendProcess::arguments() const
{
    const QString db = _dbUri.empty() ? databasePath() : QString::fromStdString(_dbUri);
    QStringList args{"--port", "0", "--db", db, "--media", _dir + "/media", "--fixtures", ZAFI_BACKEND_FIXTURES};
    if (_withKeys && !_process.processEnvironment().contains("ZAFI_BACKEND_API_KEYS"))
        args << "--api-key" << QString::fromStdString(kKey1) << "--api-key" << QString::fromStdString(kKey2);
    else if (!_dbUri.empty())
        args << "--api-key-file" << databasePath() + ".apikey";
    return args + _extra;
}

// With SQLite this returns 0 without running anything and leaves errorText untouched. Otherwise
// the result is the command's exit code, or -1 when it did not finish within 30 seconds.
int BackendProcess::seed(QString* errorText)
{
    if (_dbUri.empty())
        return 0;
    QProcess seeder;
    seeder.setProcessEnvironment(_process.processEnvironment());
    seeder.start(ZAFI_BACKEND_EXE, QStringList{"seed"} + arguments());
    if (!seeder.waitForFinished(30000)) {
        zafi::test::stopProcess(seeder);
        return -1;
    }
    if (errorText)
        *errorText = QString::fromUtf8(seeder.readAllStandardError());
    return seeder.exitCode();
}

bool BackendProcess::start()
{
    if (seed(nullptr) != 0)
        return false;
    _process.start(ZAFI_BACKEND_EXE, arguments());
    if (!_process.waitForStarted(5000))
        return false;
    // Yields one trimmed line of standard output, or an empty string when the process ends or
    // stays silent for 10 seconds. Reading takes the line out of QProcess's buffer, so it is also
    // kept in _printed for printed().
    const auto readLine = [this]() -> std::string {
        while (!_process.canReadLine())
            if (!_process.waitForReadyRead(10000))
                return {};
        const QByteArray line = _process.readLine();
        _printed += QString::fromUtf8(line);
        return line.trimmed().toStdString();
    };
    _url = readLine();
    if (!_withKeys) {
        // The generated key is never printed: the second line names the file that holds it.
        const std::string line = readLine();
        const std::string prefix = "api-key-file: ";
        // rfind(prefix, 0) == 0 tests for a leading prefix: "api-key-file: /tmp/k" gives "/tmp/k".
        // A line without it gives an empty file name, which cannot be opened, and so an empty key.
        QFile keyFile(QString::fromStdString(line.rfind(prefix, 0) == 0 ? line.substr(prefix.size()) : std::string()));
        _generatedKey = keyFile.open(QIODevice::ReadOnly) ? keyFile.readLine().trimmed().toStdString() : std::string();
    }
    return _url.rfind("http://127.0.0.1:", 0) == 0;
}

std::vector<std::string> BackendProcess::query(const std::string& sql) const
{
    return _dbUri.empty() ? sqliteQuery(databasePath(), sql) : postgresQuery(_dbUri, sql);
}

namespace {

// BEGIN IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
// hold nobody up. Nothing is written in between, so the COMMIT merely releases the lock.
class SqliteWriteLock final : public WriteLock {
public:
    explicit SqliteWriteLock(const QString& file)
    {
        if (sqlite3_open(file.toUtf8().constData(), &_db) != SQLITE_OK ||
            sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot lock " + file.toStdString());
    }
    ~SqliteWriteLock() override
    {
        sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(_db);
    }

private:
    sqlite3* _db = nullptr;
};

// Inserts wait for the lock; plain reads do not.
class PostgresWriteLock final : public WriteLock {
public:
    explicit PostgresWriteLock(const std::string& uri) : _session(uri)
    {
        _session.exec("BEGIN");
        // EXCLUSIVE mode conflicts with the lock that INSERT, UPDATE and DELETE take, but not with
        // that of a plain SELECT. Only the tables named here are held, and the lock lasts until
        // the transaction ends, hence the BEGIN before it.
        _session.exec("LOCK TABLE users, events, assessment_values, workouts IN EXCLUSIVE MODE");
    }
    ~PostgresWriteLock() override
    {
        // Destructors are noexcept by default, so an exception leaving this one would terminate
        // the test program.
        try {
            _session.exec("COMMIT");
        } catch (const std::exception&) {
            // the session ends anyway, and with it the lock
        }
    }

private:
    PostgresSession _session;
};

} // namespace

// The lock lives as long as the returned pointer, so the caller has to keep it in a variable.
std::unique_ptr<WriteLock> BackendProcess::lockWrites() const
{
    if (_dbUri.empty())
        return std::make_unique<SqliteWriteLock>(databasePath());
    return std::make_unique<PostgresWriteLock>(_dbUri);
}

// Adds what is buffered now without waiting for more. Within one call standard output goes before
// standard error, whatever order they were written in.
QString BackendProcess::printed()
{
    _printed += QString::fromUtf8(_process.readAllStandardOutput()) + QString::fromUtf8(_process.readAllStandardError());
    return _printed;
}

int BackendProcess::port() const
{
    const std::size_t colon = _url.rfind(':');
    return colon == std::string::npos ? 0 : std::atoi(_url.c_str() + colon + 1);
}

void BackendProcess::stop()
{
    zafi::test::stopProcess(_process);
}

// A failing seed ends the run early with its own exit code and error text, since a bad option may
// already show there. The server itself gets 10 seconds to exit.
int BackendProcess::runToExit(QString* errorText)
{
    if (const int seeded = seed(errorText); seeded != 0)
        return seeded;
    _process.start(ZAFI_BACKEND_EXE, arguments());
    if (!_process.waitForFinished(10000)) {
        stop();
        return -1;
    }
    if (errorText)
        *errorText = QString::fromUtf8(_process.readAllStandardError());
    return _process.exitCode();
}

// Uses a process of its own and passes only --db after the command, so the server's process object
// is left alone. On a timeout output is not written.
int BackendProcess::runCommand(const QStringList& command, QString* output)
{
    QProcess p;
    p.setProcessEnvironment(_process.processEnvironment());
    p.setProcessChannelMode(QProcess::MergedChannels);
    const QString db = _dbUri.empty() ? databasePath() : QString::fromStdString(_dbUri);
    p.start(ZAFI_BACKEND_EXE, command + QStringList{"--db", db});
    if (!p.waitForFinished(30000)) {
        zafi::test::stopProcess(p);
        return -1;
    }
    if (output)
        *output = QString::fromUtf8(p.readAll());
    return p.exitCode();
}

Http::Http(const std::string& url, std::string key) : _client(std::make_unique<httplib::Client>(url)), _key(std::move(key))
{
    _client->set_connection_timeout(5);
    _client->set_read_timeout(10);
}

// Defined here because the header only forward-declares httplib::Client, and unique_ptr needs the
// complete type to delete it.
Http::~Http() = default;

namespace {

Reply toReply(const httplib::Result& result)
{
    Reply r;
    if (!result) {
        r.body = "no answer: " + httplib::to_string(result.error()); // says why in failure messages
        return r;
    }
    r.status = result->status;
    r.body = result->body;
    r.contentType = result->get_header_value("Content-Type");
    // httplib allows repeated header names, while this map keeps one value for each, the last one
    // iterated. Lookups in it are case-sensitive, unlike httplib's own.
    for (const auto& [k, v] : result->headers)
        r.headers[k] = v;
    boost::system::error_code ec;
    // Parsing is tried whatever the content type says. The error_code overload keeps a body that
    // is not JSON, such as the empty one of a HEAD reply, from throwing.
    json::value v = json::parse(r.body, ec);
    if (!ec)
        r.json = std::move(v);
    return r;
}

// The key's Authorization header, then `extra`, each replacing a header of its name.
httplib::Headers requestHeaders(const std::optional<std::string>& key, std::vector<std::pair<std::string, std::string>> extra)
{
    httplib::Headers h;
    if (key)
        h.emplace("Authorization", "Apikey " + *key);
    for (auto& [k, v] : extra) {
        // Headers is a multimap, so emplace alone would send both values. Names compare without
        // regard to case: an extra "authorization" removes the key's "Authorization".
        h.erase(k);
        h.emplace(std::move(k), std::move(v));
    }
    return h;
}

} // namespace

Reply Http::get(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query,
                std::vector<std::pair<std::string, std::string>> headers)
{
    const httplib::Headers h = requestHeaders(_key, std::move(headers));
    httplib::Params params;
    for (const auto& [k, v] : query)
        params.emplace(k, v);
    return toReply(_client->Get(path, params, h));
}

Reply Http::head(const std::string& path, const std::vector<std::pair<std::string, std::string>>& query)
{
    const httplib::Headers h = requestHeaders(_key, {});
    httplib::Params params;
    for (const auto& [k, v] : query)
        params.emplace(k, v);
    // The query is put into the path by hand, as Head has no overload taking Params.
    return toReply(_client->Head(httplib::append_query_params(path, params), h));
}

Reply Http::post(const std::string& path, const json::value& body)
{
    return postRaw(path, json::serialize(body), "application/json; charset=utf-8");
}

// The body goes out exactly as given, so malformed JSON or another content type can be sent too.
Reply Http::postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                    std::vector<std::pair<std::string, std::string>> headers)
{
    const httplib::Headers h = requestHeaders(_key, std::move(headers));
    return toReply(_client->Post(path, h, body, contentType.c_str()));
}

QString shapeError(const json::value& value, const Shape& shape)
{
    const json::object* object = value.if_object();
    if (!object)
        return "not an object: " + QString::fromStdString(json::serialize(value));
    std::vector<std::string> keys;
    for (const auto& member : *object)
        keys.emplace_back(member.key());
    std::vector<std::string> expected;
    for (const auto& [k, kind] : shape)
        expected.push_back(k);
    // Boost.JSON objects keep insertion order, so order counts: {"b":1,"a":2} against a shape of
    // a, b reports "members [b, a], expected [a, b]". Passing this check also guarantees that
    // at(key) below finds each member.
    if (keys != expected) {
        QStringList got, want;
        for (const auto& k : keys)
            got << QString::fromStdString(k);
        for (const auto& k : expected)
            want << QString::fromStdString(k);
        return "members [" + got.join(", ") + "], expected [" + want.join(", ") + "]";
    }
    for (const auto& [key, kind] : shape) {
        const json::value& v = object->at(key);
        bool ok = false;
        switch (kind) {
        // The parser stores 1.0 as a double and integers above the int64 range as uint64, so
        // neither passes as Int.
        case Kind::Int: ok = v.is_int64(); break;
        case Kind::Text: ok = v.is_string(); break;
        case Kind::Bool: ok = v.is_bool(); break;
        case Kind::Array: ok = v.is_array(); break;
        case Kind::Object: ok = v.is_object(); break;
        case Kind::IntOrNull: ok = v.is_int64() || v.is_null(); break;
        case Kind::TextOrNull: ok = v.is_string() || v.is_null(); break;
        case Kind::ObjectOrNull: ok = v.is_object() || v.is_null(); break;
        case Kind::Null: ok = v.is_null(); break;
        }
        if (!ok)
            return QString::fromStdString("\"" + key + "\" has the wrong JSON type: " + json::serialize(v));
    }
    return {};
}

std::vector<std::string> sqliteQuery(const QString& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database.
    // SQLite usually hands back a handle even when opening fails, so that path closes it as well.
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.toStdString());
    }
    sqlite3_busy_timeout(db, 10000);
    sqlite3_stmt* stmt = nullptr;
    std::vector<std::string> rows;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
    // rc is set back to SQLITE_OK after each row to keep the loop going. It ends as SQLITE_DONE on
    // success, or as the error code of the failed prepare or step. An SQL NULL becomes an empty
    // string.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        rows.emplace_back(text ? text : "");
        rc = SQLITE_OK;
    }
    // The message belongs to the connection, so it is copied before finalize and close. The
    // statement must be finalized first, or sqlite3_close would refuse with SQLITE_BUSY.
    const std::string error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    if (rc != SQLITE_DONE)
        throw std::runtime_error("sqlite: " + error + " in " + sql);
    return rows;
}

json::value submission(const std::string& user, json::object values)
{
    // The user id is sent as a JSON string even when it is all digits: user "7" gives "user_id":
    // "7".
    return json::array{json::object{{"user_id", user}, {"assessment_values", std::move(values)}}};
}

} // namespace zafi::backend::test
