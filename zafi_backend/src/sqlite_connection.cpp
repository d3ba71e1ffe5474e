// SQLite behind SqlConnection: WAL mode, the schema version in PRAGMA user_version, statements
// prepared once per connection.
#include "zafi_backend/src/sql_connection.h"

#include <sqlite3.h>

#include <iostream>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace zafi::backend {
namespace {

// Runs the store's SQL on one sqlite3 handle per SqliteConnection and reports failures as
// std::runtime_error. query looks up or prepares the statement, binds the parameters, steps
// through the rows into SqlRow texts and leaves the statement reset for its next use.
// Transactions, migrations and settings go through exec, which returns no rows. Handles are opened
// without SQLite's own mutex, so one thread at a time may use a connection; the store ensures this
// with its pool and its write lock.
[[noreturn]] void failWith(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because SQLite allocated the message and it is freed before the throw.
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(std::string("sqlite: ") + text);
    }
}

// "$1" becomes "?1": SQLite numbers "$" parameters by their first appearance, "?N" by N.
std::string numbered(const char* sql)
{
    std::string out(sql);
    // With "?N" the number is the bind index: in "a = $2 AND b = $1" the "$" form would give $2
    // index 1. Keep "$" followed by a digit out of quoted SQL text, as it is replaced there too.
    for (std::size_t i = 0; i + 1 < out.size(); ++i)
        if (out[i] == '$' && out[i + 1] >= '0' && out[i + 1] <= '9')
            out[i] = '?';
    return out;
}

class SqliteConnection final : public SqlConnection {
public:
    SqliteConnection(const std::string& path, bool reader)
    {
        if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // A failed open usually still leaves a handle, which holds the message and must be
            // closed.
            const std::string message = _db ? sqlite3_errmsg(_db) : "out of memory";
            sqlite3_close(_db);
            throw std::runtime_error("cannot open database " + path + ": " + message);
        }
        sqlite3_busy_timeout(_db, 10000);
        try {
            // WAL mode is recorded in the database file, so readers need not set it; foreign_keys
            // and query_only hold per connection.
            exec(_db, reader ? "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA query_only = ON;"
                             : "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA journal_mode = WAL;");
        } catch (const std::exception& e) {
            // The destructor does not run for a constructor that throws, so the handle is closed
            // here.
            sqlite3_close(_db);
            throw std::runtime_error("cannot set up database " + path + ": " + e.what());
        }
    }
    ~SqliteConnection() override
    {
        // Statements go first: sqlite3_close refuses to close a handle that still has any.
        for (const auto& [sql, stmt] : _prepared)
            sqlite3_finalize(stmt);
        sqlite3_close(_db);
    }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params) override
    {
        sqlite3_stmt* stmt = prepared(sql);
        // Runs on return and on throw. A statement left half stepped would keep its read
        // transaction open and refuse new bindings.
        struct Reset {
            sqlite3_stmt* s;
            ~Reset()
            {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } reset{stmt};
        // SQLite counts parameters from 1, so params[0] goes to ?1. Texts are copied by
        // SQLITE_TRANSIENT.
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = int(i + 1);
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&params[i]))
                rc = sqlite3_bind_int64(stmt, index, *n);
            else if (const auto* t = std::get_if<std::string>(&params[i]))
                rc = sqlite3_bind_text(stmt, index, t->data(), int(t->size()), SQLITE_TRANSIENT);
            else
                rc = sqlite3_bind_null(stmt, index);
            if (rc != SQLITE_OK)
                failWith(_db, "bind");
        }
        std::vector<SqlRow> rows;
        const int columns = sqlite3_column_count(stmt);
        while (true) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                return rows;
            if (rc != SQLITE_ROW)
                failWith(_db, "step");
            SqlRow row;
            row.cells.reserve(std::size_t(columns));
            for (int c = 0; c < columns; ++c) {
                // Keeps NULL apart from an empty text, and is asked before the text conversion
                // below.
                if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
                    row.cells.emplace_back();
                } else {
                    // Integers become text here, 42 as "42", which SqlRow::integer parses back.
                    // The byte count is read after the conversion and keeps embedded zero bytes.
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    row.cells.emplace_back(std::string(p, std::size_t(sqlite3_column_bytes(stmt, c))));
                }
            }
            rows.push_back(std::move(row));
        }
    }

    void script(const std::string& sql) override { exec(_db, sql.c_str()); }
    // BEGIN IMMEDIATE takes the write lock up front, so two writers never deadlock on an upgrade.
    void beginWrite() override { exec(_db, "BEGIN IMMEDIATE"); }
    void commit() override { exec(_db, "COMMIT"); }
    // The result is ignored: SQLite may have rolled back by itself after an error, and then this
    // statement fails harmlessly.
    void rollback() noexcept override { sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr); }

    // beginWrite has already taken the write lock, so a plain read is enough. A new database has
    // version 0.
    int lockedSchemaVersion() override
    {
        const std::vector<SqlRow> rows = query("PRAGMA user_version", {});
        return rows.empty() ? 0 : int(rows.front().integer(0));
    }
    void setSchemaVersion(int version) override { exec(_db, ("PRAGMA user_version = " + std::to_string(version)).c_str()); }

private:
    // The statement for this SQL text (a string literal: its address is the key), prepared once.
    sqlite3_stmt* prepared(const char* sql)
    {
        // Compares addresses, not text, so a buffer reused for other SQL would get the old
        // statement.
        if (const auto it = _prepared.find(sql); it != _prepared.end())
            return it->second;
        sqlite3_stmt* stmt = nullptr;
        const std::string text = numbered(sql);
        if (sqlite3_prepare_v3(_db, text.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            failWith(_db, "prepare");
        _prepared.emplace(sql, stmt);
        return stmt;
    }

    sqlite3* _db = nullptr;
    std::unordered_map<const char*, sqlite3_stmt*> _prepared;
};

class SqliteDatabase final : public SqlDatabase {
public:
    explicit SqliteDatabase(std::string path) : _path(std::move(path))
    {
        // SQLite's memory statistics take a global lock on every allocation, which readers on many
        // threads contend for. It can only be switched off before SQLite starts (once per process).
        static std::once_flag quiet;
        // Runs before this object can open a connection; a refusal only prints a warning.
        std::call_once(quiet, [] {
            if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK)
                std::cerr << "zafi-backend: SQLite was started already; its memory statistics stay on\n";
        });
    }
    std::unique_ptr<SqlConnection> connect(bool reader) override { return std::make_unique<SqliteConnection>(_path, reader); }
    const std::vector<std::string>& migrations() const override { return sqliteMigrations(); }
    std::string name() const override { return _path; }

private:
    std::string _path;
};

} // namespace

std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path)
{
    return std::make_unique<SqliteDatabase>(path);
}

} // namespace zafi::backend
