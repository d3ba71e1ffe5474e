// PostgreSQL behind SqlConnection (libpq): parameters sent as text, statements prepared once per
// connection, the schema's version in the table schema_migrations under an advisory lock.
#include "zafi_backend/src/sql_connection.h"

#include <libpq-fe.h>

#include <stdexcept>
#include <unordered_map>

namespace zafi::backend {
namespace {

// The location without its user information (a password may be in it).
std::string withoutSecrets(const std::string& uri)
{
    const std::size_t scheme = uri.find("://");
    const std::size_t at = uri.find('@');
    if (scheme == std::string::npos || at == std::string::npos || at < scheme)
        return uri.substr(0, uri.find('?'));
    const std::string rest = uri.substr(at + 1);
    return uri.substr(0, scheme + 3) + rest.substr(0, rest.find('?'));
}

// A result, cleared when it goes out of scope.
struct Result {
    PGresult* r;
    explicit Result(PGresult* result) : r(result) { }
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
};

// One libpq session together with the statements prepared in it. Queries go through prepared and
// check, scripts straight to the server and then check, so failures of either surface as
// std::runtime_error.
class PostgresConnection final : public SqlConnection {
public:
    PostgresConnection(const std::string& uri, const std::string& name, bool reader) : _name(name)
    {
        _conn = PQconnectdb(uri.c_str());
        if (!_conn || PQstatus(_conn) != CONNECTION_OK) {
            // The text belongs to the connection, so it is copied before PQfinish frees it. The
            // destructor does not run when a constructor throws, hence the explicit PQfinish.
            const std::string message = _conn ? PQerrorMessage(_conn) : "out of memory";
            PQfinish(_conn);
            throw std::runtime_error("cannot connect to " + _name + ": " + message);
        }
        script("SET client_min_messages = warning");
        if (reader)
            script("SET default_transaction_read_only = on");
    }
    ~PostgresConnection() override { PQfinish(_conn); }
    PostgresConnection(const PostgresConnection&) = delete;
    PostgresConnection& operator=(const PostgresConnection&) = delete;

    // The sql pointer itself is the cache key, so it must keep pointing at the same unchanged
    // text, as a string literal does.
    std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params) override
    {
        const std::string& statement = prepared(sql, int(params.size()));
        // Sized once up front, so the c_str pointers taken below stay valid until the statement
        // has run.
        std::vector<std::string> texts(params.size());
        std::vector<const char*> values(params.size(), nullptr);
        // A parameter that is neither integer nor string keeps its null pointer, which libpq sends
        // as SQL NULL.
        for (std::size_t i = 0; i < params.size(); ++i) {
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                texts[i] = std::to_string(*n), values[i] = texts[i].c_str();
            else if (const auto* t = std::get_if<std::string>(&params[i]))
                values[i] = t->c_str();
        }
        const Result result(PQexecPrepared(_conn, statement.c_str(), int(params.size()), values.data(), nullptr, nullptr, 0));
        check(result.r, "query");
        std::vector<SqlRow> rows;
        const int columns = PQnfields(result.r);
        for (int r = 0; r < PQntuples(result.r); ++r) {
            SqlRow row;
            row.cells.reserve(std::size_t(columns));
            // PQgetvalue returns an empty string for NULL as well, so PQgetisnull has to tell the
            // two apart.
            for (int c = 0; c < columns; ++c) {
                if (PQgetisnull(result.r, r, c))
                    row.cells.emplace_back();
                else
                    row.cells.emplace_back(std::string(PQgetvalue(result.r, r, c), std::size_t(PQgetlength(result.r, r, c))));
            }
            rows.push_back(std::move(row));
        }
        return rows;
    }

    // PQexec takes several statements in one string, which a prepared statement does not, but it
    // takes no parameters.
    void script(const std::string& sql) override
    {
        const Result result(PQexec(_conn, sql.c_str()));
        check(result.r, "statement");
    }
    void beginWrite() override { script("BEGIN"); }
    void commit() override { script("COMMIT"); }
    void rollback() noexcept override
    {
        // The result is dropped because this must not throw. After a reconnect the old transaction
        // is already gone, and ROLLBACK then draws only a warning from the server.
        if (PQstatus(_conn) == CONNECTION_OK)
            PQclear(PQexec(_conn, "ROLLBACK"));
    }

    // Call this inside a transaction: the lock lasts until that transaction ends, and outside one
    // it would be released as soon as its own statement finished. It is taken before the table is
    // created, so two starting processes neither create it at once nor read the same version. An
    // empty table gives 0.
    int lockedSchemaVersion() override
    {
        script("SELECT pg_advisory_xact_lock(7206316842)");
        script("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at TEXT NOT NULL)");
        const auto rows = query("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {});
        return rows.empty() ? 0 : int(rows.front().integer(0));
    }
    // The version is the primary key, so recording the same one twice fails and throws.
    void setSchemaVersion(int version) override
    {
        query("INSERT INTO schema_migrations (version, applied_at) VALUES ($1, to_char(now() AT TIME ZONE 'UTC', "
              "'YYYY-MM-DD\"T\"HH24:MI:SS\"Z\"'))",
              {std::int64_t(version)});
    }

private:
    // Returns only for success, with or without rows. A null result counts as fatal, and its
    // message then comes from the connection.
    void check(PGresult* r, const char* what)
    {
        const ExecStatusType status = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            return;
        // Copied before PQreset, which would replace the connection's message.
        const std::string message = r ? PQresultErrorMessage(r) : PQerrorMessage(_conn);
        if (PQstatus(_conn) != CONNECTION_OK) {
            // The server went away: connect again for the next statement, preparing anew.
            PQreset(_conn);
            // Prepared statements live in the server session, so the names are void after a reset.
            // The failed statement is not run again; the caller gets the exception.
            _prepared.clear();
        }
        throw std::runtime_error(std::string("postgresql ") + what + " on " + _name + ": " + message);
    }

    const std::string& prepared(const char* sql, int parameters)
    {
        if (const auto it = _prepared.find(sql); it != _prepared.end())
            return it->second;
        // Names run s1, s2 and so on, and start over once the map is cleared. A failed prepare
        // stores nothing, so its name is used again.
        std::string name = "s" + std::to_string(_prepared.size() + 1);
        const Result result(PQprepare(_conn, name.c_str(), sql, parameters, nullptr));
        check(result.r, "prepare");
        return _prepared.emplace(sql, std::move(name)).first->second;
    }

    std::string _name;
    PGconn* _conn = nullptr;
    // Keyed by the pointer, not by the text: equal text at two addresses is prepared twice.
    std::unordered_map<const char*, std::string> _prepared;
};

class PostgresDatabase final : public SqlDatabase {
public:
    explicit PostgresDatabase(std::string uri) : _uri(std::move(uri)), _name(withoutSecrets(_uri)) { }
    std::unique_ptr<SqlConnection> connect(bool reader) override
    {
        return std::make_unique<PostgresConnection>(_uri, _name, reader);
    }
    const std::vector<std::string>& migrations() const override { return postgresMigrations(); }
    std::string name() const override { return _name; }

private:
    // The order matters: _name is computed from _uri, and members are initialized in the order
    // declared.
    std::string _uri, _name;
};

} // namespace

std::unique_ptr<SqlDatabase> openPostgresDatabase(const std::string& uri)
{
    return std::make_unique<PostgresDatabase>(uri);
}

} // namespace zafi::backend
