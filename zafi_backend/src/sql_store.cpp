// The store over either SQL engine: one set of queries, a pool of read connections (one per
// thread that reads at once) and one write connection taken in turn (SQLite's busy wait is not
// fair, and one writer per instance keeps PostgreSQL's lock waits short).
#include "zafi_backend/src/sql_connection.h"
#include "zafi_backend/src/store.h"

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <stdexcept>

namespace zafi::backend {

// Runs the store's reads and writes as SQL shared by both engines. openStore picks the engine, and
// the SqlStore constructor connects the writer and migrates the schema before a read connection is
// opened. A write method locks _writeMutex, begins a Transaction on _writer, works and commits; an
// exception on the way rolls back while the mutex is still held, because the Transaction is
// destroyed first. A read method borrows a connection through read() and gets its rows by value,
// so they outlive the Lease. External user ids are mapped to the integer key that values, events
// and workouts carry.
std::int64_t SqlRow::integer(std::size_t column) const
{
    const std::optional<std::string>& cell = cells.at(column);
    // A NULL cell reads as 0, just like a stored 0; text that does not start with a number makes
    // std::stoll throw.
    return cell ? std::stoll(*cell) : 0;
}

namespace {

// Without commit() the destructor rolls back.
class Transaction {
public:
    // If beginWrite throws, the object was never built, so its destructor does not run and no
    // rollback is sent.
    explicit Transaction(SqlConnection& c) : _c(c) { _c.beginWrite(); }
    ~Transaction()
    {
        if (!_done)
            _c.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit()
    {
        // _done is set only after the engine accepted the commit: a commit that throws still ends
        // in a rollback.
        _c.commit();
        _done = true;
    }

private:
    SqlConnection& _c;
    bool _done = false;
};

// Finds or creates the user's row. The insert does nothing for a known id and keeps its first
// created_at; the select then yields the key in both cases. Call it inside the caller's write
// transaction, so that a new user disappears again if the rest fails.
std::int64_t userRow(SqlConnection& c, const std::string& externalId, const std::string& now)
{
    c.query("INSERT INTO users (external_id, created_at) VALUES ($1, $2) ON CONFLICT (external_id) DO NOTHING",
            {externalId, now});
    const auto rows = c.query("SELECT id FROM users WHERE external_id = $1", {externalId});
    if (rows.empty())
        throw std::runtime_error("user row vanished");
    return rows.front().integer(0);
}

// SHA-256 over request and body as 64 lowercase hex digits. addWorkout and findWorkout must both
// use it, since they recognise a stored workout by this text.
std::string workoutDigest(const std::string& request, const std::string& body)
{
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    EVP_DigestUpdate(ctx, request.data(), request.size());
    // The zero byte marks where the request ends: without it "ab" + "c" and "a" + "bc" would give
    // the same digest.
    EVP_DigestUpdate(ctx, "\0", 1);
    EVP_DigestUpdate(ctx, body.data(), body.size());
    unsigned char out[32];
    unsigned int length = 0;
    EVP_DigestFinal_ex(ctx, out, &length);
    EVP_MD_CTX_free(ctx);
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: the byte 0xa7 gives digit 10, "a", then digit 7, "7".
        hex += digits[out[i] >> 4];
        hex += digits[out[i] & 15];
    }
    return hex;
}

// No method holds _mutex and _writeMutex together, so the two need no locking order; keep it that
// way when adding methods.
class SqlStore final : public Store {
public:
    explicit SqlStore(std::unique_ptr<SqlDatabase> database) : _database(std::move(database))
    {
        _writer = _database->connect(false);
        migrate();
    }

    std::optional<std::string> contentDigest() override
    {
        const auto rows = read().query("SELECT value FROM meta WHERE key = 'content_digest'");
        return rows.empty() ? std::nullopt : rows.front().text(0);
    }

    // The delete, the inserts and the digest commit together, so a failure midway leaves the old
    // items with their old digest.
    void replaceContent(const std::string& digest, const std::vector<ContentItem>& items) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        Transaction t(w);
        w.query("DELETE FROM content");
        for (const ContentItem& item : items)
            w.query("INSERT INTO content (kind, position, doc) VALUES ($1, $2, $3)", {item.kind, item.position, item.doc});
        w.query("INSERT INTO meta (key, value) VALUES ('content_digest', $1) "
                "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                {digest});
        t.commit();
    }

    std::vector<ContentItem> loadContent() override
    {
        std::vector<ContentItem> items;
        for (const SqlRow& r : read().query("SELECT kind, position, doc FROM content ORDER BY kind, position"))
            items.push_back({*r.text(0), r.integer(1), *r.text(2)});
        return items;
    }

    // The newest value of each assessment, newest meaning the highest id. With ids 4 and 9 for one
    // assessment and 7 for another, the rows 7 and 9 come back, in that order. An unknown user
    // gives an empty list.
    std::vector<StoredValue> latestValues(const std::string& userId) override
    {
        std::vector<StoredValue> out;
        for (const SqlRow& r : read().query("SELECT v.id, v.user_id, v.assessment_id, v.value, v.left_value, v.right_value "
                                            "FROM assessment_values v WHERE v.id IN ("
                                            "  SELECT MAX(a.id) FROM assessment_values a JOIN users u ON u.id = a.user_id "
                                            "  WHERE u.external_id = $1 GROUP BY a.assessment_id) "
                                            "ORDER BY v.id",
                                            {userId}))
            out.push_back({r.integer(0), r.integer(1), r.integer(2), r.text(3), r.text(4), r.text(5)});
        return out;
    }

    // All submissions share one transaction and one time stamp: if one insert fails, none is kept.
    // The result has one entry per value in input order, with its new id. A submission without
    // values still creates its user.
    std::vector<std::pair<std::string, StoredValue>> addValues(const std::vector<UserSubmission>& submissions) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        const std::string stamp = now();
        std::vector<std::pair<std::string, StoredValue>> out;
        Transaction t(w);
        for (const UserSubmission& submission : submissions) {
            const std::int64_t user = userRow(w, submission.userId, stamp);
            for (const SubmittedValue& v : submission.values) {
                const auto rows =
                    w.query("INSERT INTO assessment_values "
                            "(user_id, assessment_id, value, left_value, right_value, created_at) "
                            "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                            {user, v.assessmentId, nullable(v.value), nullable(v.leftValue), nullable(v.rightValue), stamp});
                out.push_back(
                    {submission.userId, {rows.at(0).integer(0), user, v.assessmentId, v.value, v.leftValue, v.rightValue}});
            }
        }
        t.commit();
        return out;
    }

    std::int64_t addEvent(const StoredEvent& event) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        const std::string stamp = now();
        Transaction t(w);
        const std::int64_t user = userRow(w, event.userId, stamp);
        const auto rows =
            w.query("INSERT INTO events (user_id, name, ref_type, ref_id, properties, created_at) "
                    "VALUES ($1, $2, $3, $4, $5, $6) RETURNING id",
                    {user, event.name, nullable(event.refType), nullable(event.refId), nullable(event.properties), stamp});
        t.commit();
        return rows.at(0).integer(0);
    }

    // Stores a workout once per user and digest. templateId is not part of the digest, so a repeat
    // with another template keeps the row, template and creation time of the first.
    StoredWorkout addWorkout(const std::string& userId, std::optional<std::int64_t> templateId, const std::string& request,
                             const std::string& body, const WorkoutRetention& keep) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        const std::string stamp = now();
        const std::string digest = workoutDigest(request, body);
        Transaction t(w);
        const std::int64_t user = userRow(w, userId, stamp);
        // last_use is a counter, not a time: an empty table gives 1, a highest value of 41 gives
        // 42. Time stamps have whole seconds only and could tie.
        const std::int64_t use =
            w.query("SELECT COALESCE(MAX(last_use), 0) + 1 FROM workouts").at(0).integer(0); // under the write lock
        // RETURNING yields a row only if the insert happened, so an empty result means the user
        // already has this workout.
        const bool added = !w.query("INSERT INTO workouts (user_id, template_id, request, body, created_at, digest, last_use) "
                                    "VALUES ($1, $2, $3, $4, $5, $6, $7) ON CONFLICT (user_id, digest) DO NOTHING RETURNING id",
                                    {user, nullable(templateId), request, body, stamp, digest, use})
                                .empty();
        // A repeat adds no row, so trimming is needed only after an insert. Both limits are raised
        // to at least 1; a limit of 0 would otherwise delete the workout just added.
        if (added) {
            // The new workout is the one used last, so it stays.
            w.query("DELETE FROM workouts WHERE user_id = $1 AND id NOT IN ("
                    "  SELECT id FROM workouts WHERE user_id = $1 ORDER BY last_use DESC, id DESC LIMIT $2)",
                    {user, std::max<std::int64_t>(keep.perUser, 1)});
            // Finds the oldest workout to keep across all users. With a total of 3 and last uses
            // 9, 8, 7, 5, 4 the offset is 2, which lands on 7, and the delete removes 5 and 4.
            // With fewer rows than the total there is no such row and nothing goes.
            const auto last = w.query("SELECT last_use, id FROM workouts ORDER BY last_use DESC, id DESC LIMIT 1 OFFSET $1",
                                      {std::max<std::int64_t>(keep.total, 1) - 1});
            if (!last.empty())
                w.query("DELETE FROM workouts WHERE (last_use, id) < ($1, $2)",
                        {last.front().integer(0), last.front().integer(1)});
        } else {
            // A repeat becomes the latest use, which moves it to the far end of the trimming
            // order.
            w.query("UPDATE workouts SET last_use = $1 WHERE user_id = $2 AND digest = $3", {use, user, digest});
        }
        // Looking the row up by digest serves both branches, as the insert returns no id for a
        // repeat.
        const auto rows = w.query("SELECT id, created_at FROM workouts WHERE user_id = $1 AND digest = $2", {user, digest});
        t.commit();
        return {rows.at(0).integer(0), *rows.at(0).text(1)};
    }

    // Works on a read connection and leaves last_use alone, so a lookup does not protect a workout
    // from trimming; only addWorkout does.
    std::optional<StoredWorkout> findWorkout(const std::string& userId, const std::string& request,
                                             const std::string& body) override
    {
        const auto rows = read().query("SELECT w.id, w.created_at FROM workouts w JOIN users u ON u.id = w.user_id "
                                       "WHERE u.external_id = $1 AND w.digest = $2",
                                       {userId, workoutDigest(request, body)});
        if (rows.empty())
            return std::nullopt;
        return StoredWorkout{rows.front().integer(0), *rows.front().text(1)};
    }

    // The comparison is strict: an event stamped exactly at before stays. RETURNING gives one row
    // per deleted event, and their number is the result.
    std::int64_t pruneEvents(const std::string& before) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        Transaction t(w);
        const auto rows = w.query("DELETE FROM events WHERE created_at < $1 RETURNING id", {before});
        t.commit();
        return std::int64_t(rows.size());
    }

    DeletedUser deleteUser(const std::string& userId) override
    {
        const std::lock_guard writing(_writeMutex);
        SqlConnection& w = *_writer;
        DeletedUser d;
        Transaction t(w);
        const auto user = w.query("SELECT id FROM users WHERE external_id = $1", {userId});
        if (!user.empty()) {
            const std::int64_t id = user.front().integer(0);
            d.found = true;
            // The rows that carry the user's id go before the user row itself, so a foreign key to
            // users is not violated.
            d.values = std::int64_t(w.query("DELETE FROM assessment_values WHERE user_id = $1 RETURNING id", {id}).size());
            d.events = std::int64_t(w.query("DELETE FROM events WHERE user_id = $1 RETURNING id", {id}).size());
            d.workouts = std::int64_t(w.query("DELETE FROM workouts WHERE user_id = $1 RETURNING id", {id}).size());
            w.query("DELETE FROM users WHERE id = $1", {id});
        }
        t.commit();
        return d;
    }

    // The first number counts open read connections, lent ones included, the second those waiting
    // in _idle; the writer is in neither.
    Pool pool() override
    {
        const std::lock_guard lock(_mutex);
        return {_readers.load(), int(_idle.size())};
    }

    // Failing to connect and failing to query both count as not ready. The Lease drops a failed
    // connection, so a later call can succeed on another one.
    bool ready() override
    {
        try {
            return !read().query("SELECT 1").empty();
        } catch (const std::exception&) {
            return false;
        }
    }

private:
    // A read connection borrowed for one statement's life and then given back.
    class Lease {
    public:
        Lease(SqlStore& store, std::unique_ptr<SqlConnection> c) : _store(store), _c(std::move(c)) { }
        ~Lease()
        {
            // Empty after a failed query, which has already taken the connection out of the count.
            if (!_c)
                return;
            const std::lock_guard lock(_store._mutex);
            _store._idle.push_back(std::move(_c));
        }
        // read() can still return a Lease by value, because it is constructed directly in the
        // caller's temporary.
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<SqlRow> query(const char* sql, const std::vector<SqlValue>& params = {})
        {
            try {
                return _c->query(sql, params);
            } catch (...) {
                _c.reset(); // a connection that failed (a server that went away) is not kept
                --_store._readers;
                throw;
            }
        }

    private:
        SqlStore& _store;
        std::unique_ptr<SqlConnection> _c;
    };

    // Reads borrow an idle read connection, or open one: the pool grows to the number of threads
    // that read at once and stays there.
    Lease read()
    {
        {
            // The lock ends with this block, so opening a connection below does not hold up
            // threads that borrow or return one.
            const std::lock_guard lock(_mutex);
            if (!_idle.empty()) {
                auto c = std::move(_idle.back());
                _idle.pop_back();
                return Lease(*this, std::move(c));
            }
        }
        auto c = _database->connect(true);
        // Counted only once connect has succeeded; if it throws, the count is unchanged.
        ++_readers;
        return Lease(*this, std::move(c));
    }

    // Each migration runs once, in its own transaction with the new version number; another
    // process migrating at the same time waits for it and then sees the version it left.
    void migrate()
    {
        const std::vector<std::string>& steps = _database->migrations();
        while (true) {
            // Each round takes the lock and reads the version afresh. At version 1 of 3 it runs
            // steps[1] and stores 2, runs steps[2] and stores 3, and the third round finds nothing
            // to do and returns.
            Transaction t(*_writer);
            const int version = _writer->lockedSchemaVersion();
            if (version > int(steps.size()))
                throw std::runtime_error("database " + _database->name() + " has schema version " + std::to_string(version) +
                                         ", newer than this program knows (" + std::to_string(steps.size()) + ")");
            if (version == int(steps.size()))
                return t.commit();
            _writer->script(steps[std::size_t(version)]);
            // Committed together with the script, so a failed step leaves both the schema and its
            // number as they were.
            _writer->setSchemaVersion(version + 1);
            t.commit();
        }
    }

    // Declared before the connections, and therefore destroyed after them.
    std::unique_ptr<SqlDatabase> _database;
    std::mutex _mutex; // guards _idle
    std::mutex _writeMutex; // guards _writer
    std::unique_ptr<SqlConnection> _writer;
    std::vector<std::unique_ptr<SqlConnection>> _idle; // read connections not in use
    std::atomic<int> _readers{0}; // read connections open
};

} // namespace

// UTC with a fixed width, such as 1970-01-01T00:00:00Z, so the texts sort by time. A negative
// offset gives a moment in the past, as a limit for pruneEvents.
std::string Store::now(std::int64_t offsetSeconds)
{
    const std::time_t t = std::time(nullptr) + std::time_t(offsetSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buffer;
}

bool isPostgresLocation(const std::string& location)
{
    // rfind with position 0 can match only at the start, which makes it a prefix test. Any other
    // location is opened as a SQLite path.
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> openStore(const std::string& location)
{
    return std::make_unique<SqlStore>(isPostgresLocation(location) ? openPostgresDatabase(location)
                                                                   : openSqliteDatabase(location));
}

} // namespace zafi::backend
