#pragma once
// The backend's SQLite store: the seeded content and the users' own data (answers, events,
// generated workouts). WAL mode, a schema versioned by PRAGMA user_version, bound parameters only.
// Safe to use from many request threads: reads borrow one of a pool of read connections (one per
// thread that reads at once), writes take the one write connection in turn. Each connection keeps
// its prepared statements.
#include "zafi_backend/src/content.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zafi::backend {

class Connection;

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

class Store {
public:
    static constexpr int kSchemaVersion = 1;

    // Opens (creating when needed) and migrates the database; throws std::runtime_error.
    explicit Store(std::string path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Content: replaced as a whole when the fixtures change (their digest differs).
    [[nodiscard]] std::optional<std::string> contentDigest();
    void replaceContent(const std::string& digest, const std::vector<ContentItem>& items);
    [[nodiscard]] std::vector<ContentItem> loadContent();

    // The latest answer to each assessment, oldest first; empty for an unknown user.
    [[nodiscard]] std::vector<StoredValue> latestValues(const std::string& userId);
    // Stores every answer of every submission in one transaction and returns the stored rows.
    std::vector<std::pair<std::string, StoredValue>> addValues(const std::vector<UserSubmission>& submissions);
    std::int64_t addEvent(const StoredEvent& event);
    StoredWorkout addWorkout(const std::string& userId, std::optional<std::int64_t> templateId, const std::string& request,
                             const std::string& body);

    // Current UTC time as ISO-8601 text with a "Z", to whole seconds.
    static std::string now();

private:
    class Lease;
    Lease lease();

    std::string _path;
    std::mutex _mutex; // guards _idle
    std::mutex _writeMutex; // guards _writer: one writer at a time (SQLite's busy wait is not fair)
    std::unique_ptr<Connection> _writer;
    std::vector<std::unique_ptr<Connection>> _idle; // read connections not in use
};

} // namespace zafi::backend
