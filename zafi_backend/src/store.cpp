/*
 * Keeps content, users, assessment values, events and workouts in one SQLite database, written
 * through a single connection and read through a pool of others. A write takes _writeMutex, opens
 * a Transaction, runs Statements on _writer and commits; an exception before the commit rolls it
 * all back. A read borrows a Connection through a Lease and hands it back at the end of the scope.
 * Both rely on destruction order: the lock or Lease is declared first and the Statements last, so
 * statements are reset before the transaction ends or the connection changes hands. The
 * constructor must finish the migrations before either path can work.
 */
#include "zafi_backend/src/store.h"

#include <sqlite3.h>

#include <ctime>
#include <iostream>
#include <unordered_map>
#include <stdexcept>

namespace zafi::backend {
namespace {

// Each entry moves the schema from version i to i + 1. Never edit a released entry: add one.
const char* const kMigrations[] = {
    R"sql(
    CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
    CREATE TABLE content (
        kind TEXT NOT NULL,
        position INTEGER NOT NULL,
        doc TEXT NOT NULL,
        PRIMARY KEY (kind, position));
    CREATE TABLE users (
        id INTEGER PRIMARY KEY,
        external_id TEXT NOT NULL UNIQUE,
        created_at TEXT NOT NULL);
    CREATE TABLE assessment_values (
        id INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users(id),
        assessment_id INTEGER NOT NULL,
        value TEXT,
        left_value TEXT,
        right_value TEXT,
        created_at TEXT NOT NULL);
    CREATE INDEX assessment_values_by_user ON assessment_values (user_id, assessment_id, id);
    CREATE TABLE events (
        id INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users(id),
        name TEXT NOT NULL,
        ref_type TEXT,
        ref_id TEXT,
        properties TEXT,
        created_at TEXT NOT NULL);
    CREATE INDEX events_by_user ON events (user_id, id);
    CREATE TABLE workouts (
        id INTEGER PRIMARY KEY,
        user_id INTEGER NOT NULL REFERENCES users(id),
        template_id INTEGER,
        request TEXT NOT NULL,
        body TEXT NOT NULL,
        created_at TEXT NOT NULL);
    )sql",
};
// Ties the array to the version constant: adding a migration without raising kSchemaVersion, or
// the reverse, does not compile.
static_assert(std::size(kMigrations) == Store::kSchemaVersion);

// The message is read from the connection's last error, so call this straight after the failing
// call, before another call on db replaces it.
[[noreturn]] void failWith(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

} // namespace

// A connection with its prepared statements, kept for the connection's life: preparing again on
// every call cost more than most queries themselves.
class Connection {
public:
    // SQLITE_OPEN_NOMUTEX leaves out SQLite's own locking, so a connection may serve only one
    // thread at a time. _writeMutex ensures that for the writer and Lease for the readers. A
    // reader gets query_only, which makes a stray write fail.
    Connection(const std::string& path, bool reader)
    {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
            SQLITE_OK) {
            // The text is copied before the close because it belongs to the handle. The close is
            // needed here since a throwing constructor gets no destructor call, and SQLite usually
            // supplies a handle even when opening fails.
            const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
            sqlite3_close(db);
            throw std::runtime_error("cannot open database " + path + ": " + message);
        }
        // Waits up to 10 seconds for a lock held by another connection before a call fails as
        // busy.
        sqlite3_busy_timeout(db, 10000);
        char* message = nullptr;
        const char* setup = reader ? "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL; PRAGMA query_only = ON;"
                                   : "PRAGMA foreign_keys = ON; PRAGMA synchronous = NORMAL;";
        if (sqlite3_exec(db, setup, nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string text = message ? message : "unknown error";
            sqlite3_free(message);
            sqlite3_close(db);
            throw std::runtime_error("cannot set up database " + path + ": " + text);
        }
    }
    ~Connection()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        for (const auto& [sql, stmt] : _prepared)
            sqlite3_finalize(stmt);
        sqlite3_close(db);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The statement for this SQL text (a string literal: its address is the key), prepared once.
    sqlite3_stmt* prepared(const char* sql)
    {
        // The lookup compares pointers, not text. SQL built at run time must not come through
        // here: a later string at the same address would get the earlier string's statement. Such
        // text goes through exec() instead.
        if (const auto it = _prepared.find(sql); it != _prepared.end())
            return it->second;
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
            failWith(db, "prepare");
        _prepared.emplace(sql, stmt);
        return stmt;
    }

    sqlite3* db = nullptr;

private:
    std::unordered_map<const char*, sqlite3_stmt*> _prepared;
};

namespace {

// One use of a kept statement: reset and unbound again when it goes out of scope.
class Statement {
public:
    // Two live Statements with the same literal on one Connection would share one handle and
    // disturb each other's bindings and rows, so let one end before starting the next.
    Statement(Connection& c, const char* sql) : _db(c.db), _stmt(c.prepared(sql)) { }
    ~Statement() { reset(); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1, as in ?1, while the columns read by integer() and text() count from
    // 0.
    Statement& bind(int index, std::int64_t v)
    {
        check(sqlite3_bind_int64(_stmt, index, v));
        return *this;
    }
    Statement& bind(int index, const std::string& v)
    {
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go away before the
        // statement runs.
        check(sqlite3_bind_text(_stmt, index, v.data(), int(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // An empty optional is stored as NULL, which stays distinct from an empty string when text()
    // reads it back.
    Statement& bind(int index, const std::optional<std::string>& v)
    {
        return v ? bind(index, *v) : (check(sqlite3_bind_null(_stmt, index)), *this);
    }
    Statement& bind(int index, std::optional<std::int64_t> v)
    {
        return v ? bind(index, *v) : (check(sqlite3_bind_null(_stmt, index)), *this);
    }
    // True while a row is available.
    bool step()
    {
        const int rc = sqlite3_step(_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        failWith(_db, "step");
    }
    void run()
    {
        while (step()) { }
    }
    void reset()
    {
        // The reset's return code only repeats an error that step() has already thrown for.
        // Resetting keeps the bound values, hence the separate clearing, which stops one use's
        // values from leaking into the next.
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
    }
    // A NULL column would read as 0 here, so this is used only for columns that cannot be NULL.
    std::int64_t integer(int column) { return sqlite3_column_int64(_stmt, column); }
    std::optional<std::string> text(int column)
    {
        if (sqlite3_column_type(_stmt, column) == SQLITE_NULL)
            return std::nullopt;
        // The text is fetched before its length, because fetching may convert the value and change
        // the byte count. Taking the length from SQLite also keeps embedded zero bytes.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, column));
        return std::string(p, std::size_t(sqlite3_column_bytes(_stmt, column)));
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            failWith(_db, "bind");
    }
    sqlite3* _db;
    sqlite3_stmt* _stmt;
};

// Runs SQL without parameters or results. Unlike a prepared Statement it accepts several
// statements in one string, which the migrations need.
void exec(sqlite3* db, const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : "unknown error";
        sqlite3_free(message);
        throw std::runtime_error(std::string("sqlite: ") + text);
    }
}

// BEGIN IMMEDIATE takes the write lock up front, so two writers never deadlock on an upgrade;
// without commit() the destructor rolls back.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : _db(db) { exec(db, "BEGIN IMMEDIATE"); }
    ~Transaction()
    {
        // The result is ignored because a destructor must not throw, least of all while another
        // exception unwinds.
        if (!_done)
            sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    void commit()
    {
        exec(_db, "COMMIT");
        // Set only after COMMIT succeeded; if that throws, the destructor still rolls back.
        _done = true;
    }

private:
    sqlite3* _db;
    bool _done = false;
};

// Finds or creates the user and returns the row id. An existing user keeps the first created_at.
// The id is selected rather than taken from the last insert, since a skipped insert leaves that
// value at some earlier row. Call it inside a write transaction so that a new user vanishes if the
// rest fails.
std::int64_t userRow(Connection& db, const std::string& externalId, const std::string& now)
{
    Statement insert(db, "INSERT INTO users (external_id, created_at) VALUES (?1, ?2) "
                         "ON CONFLICT (external_id) DO NOTHING");
    insert.bind(1, externalId).bind(2, now).run();
    Statement select(db, "SELECT id FROM users WHERE external_id = ?1");
    select.bind(1, externalId);
    if (!select.step())
        throw std::runtime_error("user row vanished");
    return select.integer(0);
}

} // namespace

// Exclusive use of one read connection. It can be neither copied nor moved, so lease() returns it
// by constructing it directly in the caller. It must not outlive the Store it gives the connection
// back to.
class Store::Lease {
public:
    Lease(Store& store, std::unique_ptr<Connection> c) : _store(store), _c(std::move(c)) { }
    ~Lease()
    {
        const std::lock_guard lock(_store._mutex);
        _store._idle.push_back(std::move(_c));
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Connection& connection() const { return *_c; }

private:
    Store& _store;
    std::unique_ptr<Connection> _c;
};

// Reads borrow an idle read connection, or open one: the pool grows to the number of threads
// that read at once (one per worker) and stays there.
Store::Lease Store::lease()
{
    {
        const std::lock_guard lock(_mutex);
        if (!_idle.empty()) {
            auto c = std::move(_idle.back());
            _idle.pop_back();
            return Lease(*this, std::move(c));
        }
    }
    // Opened after the lock is released, so a slow open does not hold up threads that only want to
    // take or return a connection.
    return Lease(*this, std::make_unique<Connection>(_path, true));
}

Store::Store(std::string path) : _path(std::move(path))
{
    // SQLite's memory statistics take a global lock on every allocation, which readers on many
    // threads contend for. It can only be switched off before SQLite starts (once per process).
    static std::once_flag quiet;
    // Must come before the first Connection, because opening one starts SQLite.
    std::call_once(quiet, [] {
        if (sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK)
            std::cerr << "zafi-backend: SQLite was started already; its memory statistics stay on\n";
    });
    _writer = std::make_unique<Connection>(_path, false);
    sqlite3* db = _writer->db;
    // With write-ahead logging, readers keep seeing the last committed state while a write is
    // under way. The mode is stored in the database file, so the read connections need not set it.
    exec(db, "PRAGMA journal_mode = WAL");
    int version = 0;
    {
        sqlite3_stmt* v = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &v, nullptr) != SQLITE_OK)
            failWith(db, "prepare");
        if (sqlite3_step(v) == SQLITE_ROW)
            version = sqlite3_column_int(v, 0);
        sqlite3_finalize(v);
    }
    if (version > kSchemaVersion)
        throw std::runtime_error("database " + _path + " has schema version " + std::to_string(version) +
                                 ", newer than this program knows (" + std::to_string(kSchemaVersion) + ")");
    // A new file reports version 0: kMigrations[0] runs, user_version becomes 1, and the loop goes
    // on until kSchemaVersion. A current file skips the loop.
    for (; version < kSchemaVersion; ++version) {
        Transaction t(db);
        exec(db, kMigrations[version]);
        exec(db, ("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
        t.commit();
    }
}

// Defined here because deleting through the unique_ptr needs Connection to be a complete type.
Store::~Store() = default;

// UTC to the second in a fixed-width form of 20 characters, so comparing stamps as text also
// orders them by time.
std::string Store::now()
{
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

std::optional<std::string> Store::contentDigest()
{
    const Lease l = lease();
    Statement s(l.connection(), "SELECT value FROM meta WHERE key = 'content_digest'");
    if (!s.step())
        return std::nullopt;
    return s.text(0);
}

// Old rows, new rows and digest change in one transaction, so the stored digest matches the stored
// items. Two items with the same kind and position break the primary key; the call then throws and
// the former content stays.
void Store::replaceContent(const std::string& digest, const std::vector<ContentItem>& items)
{
    const std::lock_guard writing(_writeMutex);
    Connection& w = *_writer;
    Transaction t(w.db);
    exec(w.db, "DELETE FROM content");
    Statement insert(w, "INSERT INTO content (kind, position, doc) VALUES (?1, ?2, ?3)");
    for (const ContentItem& item : items) {
        insert.bind(1, item.kind).bind(2, item.position).bind(3, item.doc).run();
        // SQLite rejects new bindings on a statement that has been stepped but not reset.
        insert.reset();
    }
    Statement meta(w, "INSERT INTO meta (key, value) VALUES ('content_digest', ?1) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    meta.bind(1, digest).run();
    t.commit();
}

std::vector<ContentItem> Store::loadContent()
{
    const Lease l = lease();
    Statement s(l.connection(), "SELECT kind, position, doc FROM content ORDER BY kind, position");
    std::vector<ContentItem> items;
    // Dereferencing the optionals is sound because kind and doc are declared NOT NULL.
    while (s.step())
        items.push_back({*s.text(0), s.integer(1), *s.text(2)});
    return items;
}

// Picks the highest id per assessment, not the latest created_at, which may tie within a second.
// With rows 4 (assessment 7), 5 (assessment 9) and 6 (assessment 7), the result is rows 5 and 6.
// An unknown user gives an empty list.
std::vector<StoredValue> Store::latestValues(const std::string& userId)
{
    const Lease l = lease();
    Statement s(l.connection(), "SELECT v.id, v.user_id, v.assessment_id, v.value, v.left_value, v.right_value "
                                "FROM assessment_values v WHERE v.id IN ("
                                "  SELECT MAX(a.id) FROM assessment_values a JOIN users u ON u.id = a.user_id "
                                "  WHERE u.external_id = ?1 GROUP BY a.assessment_id) "
                                "ORDER BY v.id");
    s.bind(1, userId);
    std::vector<StoredValue> out;
    while (s.step())
        out.push_back({s.integer(0), s.integer(1), s.integer(2), s.text(3), s.text(4), s.text(5)});
    return out;
}

// Stores every submission or none, and returns the rows in input order, each paired with its
// external user id. A submission without values still creates its user.
std::vector<std::pair<std::string, StoredValue>> Store::addValues(const std::vector<UserSubmission>& submissions)
{
    const std::lock_guard writing(_writeMutex);
    Connection& w = *_writer;
    const std::string stamp = now();
    std::vector<std::pair<std::string, StoredValue>> out;
    Transaction t(w.db);
    Statement insert(w, "INSERT INTO assessment_values "
                        "(user_id, assessment_id, value, left_value, right_value, created_at) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    for (const UserSubmission& submission : submissions) {
        const std::int64_t user = userRow(w, submission.userId, stamp);
        for (const SubmittedValue& v : submission.values) {
            insert.bind(1, user).bind(2, v.assessmentId).bind(3, v.value).bind(4, v.leftValue);
            insert.bind(5, v.rightValue).bind(6, stamp).run();
            insert.reset();
            // The row id is read right after its own insert, before the next value or userRow()
            // can replace it.
            out.push_back(
                {submission.userId, {sqlite3_last_insert_rowid(w.db), user, v.assessmentId, v.value, v.leftValue, v.rightValue}});
        }
    }
    t.commit();
    return out;
}

std::int64_t Store::addEvent(const StoredEvent& event)
{
    const std::lock_guard writing(_writeMutex);
    Connection& w = *_writer;
    const std::string stamp = now();
    Transaction t(w.db);
    const std::int64_t user = userRow(w, event.userId, stamp);
    Statement insert(w, "INSERT INTO events (user_id, name, ref_type, ref_id, properties, created_at) "
                        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    insert.bind(1, user).bind(2, event.name).bind(3, event.refType).bind(4, event.refId);
    insert.bind(5, event.properties).bind(6, stamp).run();
    // Read after the event's insert, since userRow() may have inserted a row of its own;
    // _writeMutex keeps other threads' inserts from coming between.
    const std::int64_t id = sqlite3_last_insert_rowid(w.db);
    t.commit();
    return id;
}

// Returns the very stamp that was stored, so the caller's time and the row's agree. An absent
// templateId is stored as NULL.
StoredWorkout Store::addWorkout(const std::string& userId, std::optional<std::int64_t> templateId, const std::string& request,
                                const std::string& body)
{
    const std::lock_guard writing(_writeMutex);
    Connection& w = *_writer;
    const std::string stamp = now();
    Transaction t(w.db);
    const std::int64_t user = userRow(w, userId, stamp);
    Statement insert(w, "INSERT INTO workouts (user_id, template_id, request, body, created_at) "
                        "VALUES (?1, ?2, ?3, ?4, ?5)");
    insert.bind(1, user).bind(2, templateId).bind(3, request).bind(4, body).bind(5, stamp).run();
    const std::int64_t id = sqlite3_last_insert_rowid(w.db);
    t.commit();
    return {id, stamp};
}

} // namespace zafi::backend
