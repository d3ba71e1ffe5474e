#pragma once
// One connection to a SQL database, as the store uses it: statements with numbered parameters
// ($1, $2, ... in the order they first appear), rows of nullable texts, transactions and the
// schema's version. sqlite_connection.cpp and postgres_connection.cpp implement it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zafi::backend {

// A bound parameter: NULL, an integer or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, std::string>;

[[nodiscard]] inline SqlValue nullable(const std::optional<std::string>& v)
{
    return v ? SqlValue(*v) : SqlValue();
}
[[nodiscard]] inline SqlValue nullable(std::optional<std::int64_t> v)
{
    return v ? SqlValue(*v) : SqlValue();
}

struct SqlRow {
    std::vector<std::optional<std::string>> cells;
    [[nodiscard]] std::int64_t integer(std::size_t column) const;
    [[nodiscard]] const std::optional<std::string>& text(std::size_t column) const { return cells.at(column); }
};

class SqlConnection {
public:
    virtual ~SqlConnection() = default;
    // One statement (kept prepared: sql is a string literal, its address the key); all its rows.
    virtual std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params = {}) = 0;
    // Several statements without parameters (a migration).
    virtual void script(const std::string& sql) = 0;
    // A transaction that will write: takes what the engine needs to avoid upgrade deadlocks.
    virtual void beginWrite() = 0;
    virtual void commit() = 0;
    virtual void rollback() noexcept = 0;
    // Inside a write transaction: waits for other processes migrating the same database, then
    // reads the version of the schema (0: empty).
    virtual int lockedSchemaVersion() = 0;
    virtual void setSchemaVersion(int version) = 0;
};

// Opens connections to one database.
class SqlDatabase {
public:
    virtual ~SqlDatabase() = default;
    // reader: the connection only reads (it may refuse writes).
    [[nodiscard]] virtual std::unique_ptr<SqlConnection> connect(bool reader) = 0;
    // The migrations of this engine: entry i moves the schema from version i to i + 1.
    [[nodiscard]] virtual const std::vector<std::string>& migrations() const = 0;
    [[nodiscard]] virtual std::string name() const = 0; // for messages, without secrets
};

[[nodiscard]] std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path);
[[nodiscard]] std::unique_ptr<SqlDatabase> openPostgresDatabase(const std::string& uri);

// The versioned SQL files of zafi_backend/migrations/<engine>/, in order (compiled in).
[[nodiscard]] const std::vector<std::string>& sqliteMigrations();
[[nodiscard]] const std::vector<std::string>& postgresMigrations();

} // namespace zafi::backend
