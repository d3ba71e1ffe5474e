#pragma once
// The backend's store: the seeded content and the users' own data (answers, events, generated
// workouts), in SQLite (a file) or PostgreSQL (a server), with the same schema, migrations and
// queries on both (sql_store.cpp). Safe to use from many request threads.
#include "zafi_backend/src/content.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zafi::backend {

struct StoredValue {
    std::int64_t id = 0;
    std::int64_t zafiUserId = 0;
    std::int64_t assessmentId = 0;
    std::optional<std::string> value, leftValue, rightValue;
};

// One answer as submitted: a plain value, or a left and a right value.
struct SubmittedValue {
    std::int64_t assessmentId = 0;
    std::optional<std::string> value, leftValue, rightValue;
};

struct UserSubmission {
    std::string userId;
    std::vector<SubmittedValue> values;
};

struct StoredEvent {
    std::string userId, name;
    std::optional<std::string> refType, refId, properties; // properties as JSON text
};

struct StoredWorkout {
    std::int64_t id = 0;
    std::string createdAt;
};

// How many generated workouts are kept, per user and in all. A new one past either bound removes
// the ones handed out longest ago: nothing reads a workout back by its id, and inputs asked for
// again after their workout went simply get a new one.
struct WorkoutRetention {
    std::int64_t perUser = 50;
    std::int64_t total = 100'000;
};

// What delete-user removed.
struct DeletedUser {
    std::int64_t values = 0, events = 0, workouts = 0;
    bool found = false;
};

class Store {
public:
    virtual ~Store() = default;

    // Content: replaced as a whole when the fixtures change (their digest differs).
    [[nodiscard]] virtual std::optional<std::string> contentDigest() = 0;
    virtual void replaceContent(const std::string& digest, const std::vector<ContentItem>& items) = 0;
    [[nodiscard]] virtual std::vector<ContentItem> loadContent() = 0;

    // The latest answer to each assessment, oldest first; empty for an unknown user.
    [[nodiscard]] virtual std::vector<StoredValue> latestValues(const std::string& userId) = 0;
    // Stores every answer of every submission in one transaction and returns the stored rows.
    virtual std::vector<std::pair<std::string, StoredValue>> addValues(const std::vector<UserSubmission>& submissions) = 0;
    virtual std::int64_t addEvent(const StoredEvent& event) = 0;
    // Keeps a generated workout once per user and inputs: the same request and body again give the
    // workout kept before (and count as its latest use). A new one makes room within keep.
    virtual StoredWorkout addWorkout(const std::string& userId, std::optional<std::int64_t> templateId,
                                     const std::string& request, const std::string& body, const WorkoutRetention& keep) = 0;
    // The workout addWorkout would hand out for these inputs, without storing anything.
    [[nodiscard]] virtual std::optional<StoredWorkout> findWorkout(const std::string& userId, const std::string& request,
                                                                   const std::string& body) = 0;
    // Removes events stored before the time given (ISO-8601 UTC, as now()); returns how many.
    virtual std::int64_t pruneEvents(const std::string& before) = 0;
    // Removes every row of one user: answers, events, workouts and the user.
    virtual DeletedUser deleteUser(const std::string& userId) = 0;
    // Whether the database answers now.
    [[nodiscard]] virtual bool ready() = 0;
    struct Pool {
        int readers = 0; // read connections open
        int idle = 0; // of those, not in use
    };
    [[nodiscard]] virtual Pool pool() = 0;

    // Current UTC time as ISO-8601 text with a "Z", to whole seconds; with an offset in seconds.
    static std::string now(std::int64_t offsetSeconds = 0);
};

// Opens (creating when needed) and migrates the store at location: "postgresql://..." or
// "postgres://..." (a libpq connection URI), else the path of a SQLite file. Throws
// std::runtime_error.
[[nodiscard]] std::unique_ptr<Store> openStore(const std::string& location);
// Whether location names a PostgreSQL database rather than a SQLite file.
[[nodiscard]] bool isPostgresLocation(const std::string& location);

} // namespace zafi::backend
